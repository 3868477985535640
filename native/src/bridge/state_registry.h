#pragma once
// Shared native state, registered once per type at start-up and injected into commands.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace talvo {

class StateRegistry {
public:
    // A second registration of the same type is a programming error: start-up stops.
    template <typename T>
    void add(std::shared_ptr<T> state) {
        auto [it, inserted] = states_.emplace(std::type_index(typeid(T)), std::move(state));
        if (!inserted) throw std::logic_error(std::string("state registered twice: ") + typeid(T).name());
    }

    template <typename T>
    T& get() const {
        auto it = states_.find(std::type_index(typeid(T)));
        if (it == states_.end()) throw std::logic_error(std::string("state not registered: ") + typeid(T).name());
        return *std::any_cast<const std::shared_ptr<T>&>(it->second);
    }

private:
    std::unordered_map<std::type_index, std::any> states_;
};

}  // namespace talvo
