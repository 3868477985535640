#pragma once
// The application handle of the benchmark tools: only the data directory matters to the wallet.
#include "bridge/host_context.h"

class DirectoryHost final : public talvo::HostContext {
public:
    explicit DirectoryHost(std::filesystem::path directory) : directory_(std::move(directory)) {}
    std::filesystem::path app_data_dir() const override { return directory_; }
    void emit(std::string_view, const talvo::Json&) override {}
    talvo::ChannelPtr open_channel(std::string_view, const talvo::Json&) override { return nullptr; }
    std::shared_ptr<void> background_work() override { return nullptr; }

private:
    std::filesystem::path directory_;
};
