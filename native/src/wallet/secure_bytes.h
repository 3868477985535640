#pragma once
// Containers for key material, passwords and seeds: their bytes are overwritten (OPENSSL_cleanse)
// when the holder is dropped or assigned over. They are move-only so that no silent copy outlives
// the original. What this does not cover: pages swapped to disk, core dumps, and copies made
// before the secret reached one of these holders (for example the bridge's argument JSON).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <openssl/crypto.h>

namespace talvo::wallet {

template <typename Byte>
class SecureBuffer {
public:
    SecureBuffer() = default;
    explicit SecureBuffer(std::size_t size) : bytes_(size) {}
    SecureBuffer(const SecureBuffer&) = delete;
    SecureBuffer& operator=(const SecureBuffer&) = delete;
    SecureBuffer(SecureBuffer&& other) noexcept : bytes_(std::move(other.bytes_)) {}
    SecureBuffer& operator=(SecureBuffer&& other) noexcept {
        if (this != &other) {
            wipe();
            bytes_ = std::move(other.bytes_);
        }
        return *this;
    }
    ~SecureBuffer() { wipe(); }

    // The one way to duplicate a secret: explicit at the call site.
    static SecureBuffer copy_of(std::span<const Byte> source) {
        SecureBuffer copy(source.size());
        std::copy(source.begin(), source.end(), copy.bytes_.begin());
        return copy;
    }

    Byte* data() { return bytes_.data(); }
    const Byte* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    Byte& operator[](std::size_t index) { return bytes_[index]; }
    const Byte& operator[](std::size_t index) const { return bytes_[index]; }
    std::span<Byte> span() { return bytes_; }
    std::span<const Byte> span() const { return bytes_; }
    std::span<const std::uint8_t> as_bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }

private:
    void wipe() {
        if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
    }

    // Never resized after construction, so no reallocation leaves an unwiped copy behind.
    std::vector<Byte> bytes_;
};

using SecureBytes = SecureBuffer<std::uint8_t>;

// Text secrets (passwords, key text, phrases), kept as UTF-8 bytes.
class SecureString {
public:
    SecureString() = default;
    explicit SecureString(std::string_view text) : chars_(SecureBuffer<char>::copy_of(std::span(text.data(), text.size()))) {}
    explicit SecureString(SecureBuffer<char> chars) : chars_(std::move(chars)) {}

    std::string_view view() const { return {chars_.data(), chars_.size()}; }
    std::span<const std::uint8_t> bytes() const { return chars_.as_bytes(); }
    std::size_t size() const { return chars_.size(); }
    SecureString clone() const { return SecureString(view()); }

private:
    SecureBuffer<char> chars_;
};

}  // namespace talvo::wallet
