#include "download/download_pipeline.h"

#include <memory>

#include "download/content_range.h"
#include "download/http_get.h"
#include "download/install_layout.h"
#include "download/partial_file.h"
#include "download/payload_install.h"
#include "download/sha256.h"
#include "download/text.h"
#include "download/trailing_file_hasher.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

enum class Stop { None, Paused, Cancelled };

// Receives the response: decides between continuing and starting over, writes every piece into the
// partial file, and stops at the first piece that finds the download paused or cancelled.
class Transfer final : public ResponseReceiver {
public:
    Transfer(const DownloadRequest& request, const fs::path& partial_file, std::uint64_t offset,
             const DownloadControl& control, ProgressReporter& reporter)
        : request_(request), partial_file_(partial_file), offset_(offset), control_(control), reporter_(reporter) {}

    bool on_head(const ResponseHead& head) override {
        head_seen_ = true;
        if (head.status < 200 || head.status > 299) return failed("HTTP " + std::to_string(head.status));
        if (head.status == 206 && offset_ > 0) {
            std::optional<std::uint64_t> stated = head.content_range ? parse_content_range_total(*head.content_range) : std::nullopt;
            total_ = stated ? *stated : head.content_length.value_or(0) + offset_;
        } else {
            offset_ = 0;  // the server sends the whole file: start over
            total_ = head.content_length.value_or(0);
        }
        auto file = PartialFile::open(partial_file_, offset_ > 0 ? WriteMode::Append : WriteMode::Truncate);
        if (!file) return failed(file.error());
        file_ = std::move(*file);
        downloaded_ = offset_;
        if (!request_.sha256.empty()) {
            auto hasher = TrailingFileHasher::start(partial_file_, downloaded_);
            if (!hasher) return failed(hasher.error());
            hasher_ = std::move(*hasher);
        }
        reporter_.start_downloading(downloaded_, total_);
        return true;
    }

    bool on_piece(std::span<const char> piece) override {
        if (!observe_control()) return false;
        if (auto written = file_->write(piece); !written) return failed(written.error());
        downloaded_ += piece.size();
        if (hasher_) hasher_->advance(downloaded_);
        reporter_.downloading(downloaded_, total_);
        return true;
    }

    // Reads the control cell; false when it says to stop.
    bool observe_control() {
        switch (control_.read()) {
        case ControlState::Paused:
            stop_ = Stop::Paused;
            return false;
        case ControlState::Cancelled:
            stop_ = Stop::Cancelled;
            return false;
        case ControlState::Running:
            return true;
        }
        return true;
    }

    void close_file() {
        file_.reset();
    }
    void drop_hasher() { hasher_.reset(); }

    bool head_seen_ = false;
    std::optional<std::string> failure_;
    Stop stop_ = Stop::None;
    std::uint64_t downloaded_ = 0;
    std::uint64_t total_ = 0;
    std::optional<PartialFile> file_;
    std::unique_ptr<TrailingFileHasher> hasher_;

private:
    bool failed(std::string error) {
        failure_ = std::move(error);
        return false;
    }

    const DownloadRequest& request_;
    const fs::path& partial_file_;
    std::uint64_t offset_;
    const DownloadControl& control_;
    ProgressReporter& reporter_;
};

class Pipeline {
public:
    Pipeline(const DownloadRequest& request, InstallLayout layout, const DownloadControl& control, ProgressReporter& reporter)
        : request_(request), layout_(std::move(layout)), control_(control), reporter_(reporter) {}

    Result<DownloadOutcome> run() {
        std::error_code error;
        fs::create_directories(layout_.download_dir, error);
        if (error) return fail(error.message());
        std::uint64_t offset = 0;
        if (fs::exists(fs::symlink_status(layout_.partial_file, error))) offset = fs::file_size(layout_.partial_file, error);
        if (error) offset = 0;

        Transfer transfer(request_, layout_.partial_file, offset, control_, reporter_);
        TransferResult result = http_get(request_.url, offset, transfer);
        if (!transfer.head_seen_) return fail(result.error);
        if (transfer.failure_) return fail(*transfer.failure_);
        if (result.end == TransferEnd::Failed && transfer.observe_control()) return fail(result.error);
        // The end of the body: a pause now no longer stops the download, a cancel still does.
        if (transfer.stop_ == Stop::None && control_.read() == ControlState::Cancelled) transfer.stop_ = Stop::Cancelled;
        if (transfer.stop_ == Stop::Paused) {
            reporter_.send("paused", transfer.downloaded_, transfer.total_);
            return DownloadOutcome{DownloadEnd::Paused, {}};
        }
        if (transfer.stop_ == Stop::Cancelled) return cancel(transfer);
        transfer.close_file();

        reporter_.send("verifying", transfer.downloaded_, transfer.total_);
        if (transfer.hasher_) {
            std::string digest = TRY(transfer.hasher_->finish(transfer.downloaded_));
            if (!digests_match(request_.sha256, digest)) {
                fs::remove(layout_.partial_file, error);
                return fail("Checksum mismatch \u2014 download corrupted");
            }
        }
        if (control_.read() == ControlState::Cancelled) return cancel(transfer);

        reporter_.send("extracting", transfer.downloaded_, transfer.total_);
        TRY_VOID(install_payload(layout_.partial_file, layout_.install_dir, request_.url));
        fs::remove(layout_.partial_file, error);

        fs::path launch_path = layout_.install_dir / request_.launch_path;
        DownloadProgress done = DownloadProgress::simple(request_.game_id, "done", transfer.downloaded_, transfer.total_);
        done.install_path = path_text(layout_.install_dir);
        done.launch_path = path_text(launch_path);
        reporter_.send(done);
        return DownloadOutcome{DownloadEnd::Done, *done.launch_path};
    }

private:
    Result<DownloadOutcome> cancel(Transfer& transfer) {
        transfer.close_file();
        transfer.drop_hasher();
        std::error_code error;
        fs::remove(layout_.partial_file, error);
        reporter_.send("cancelled", transfer.downloaded_, transfer.total_);
        return DownloadOutcome{DownloadEnd::Cancelled, {}};
    }

    const DownloadRequest& request_;
    InstallLayout layout_;
    const DownloadControl& control_;
    ProgressReporter& reporter_;
};

}  // namespace

Result<DownloadOutcome> download_inner(const DownloadRequest& request, const fs::path& app_data_dir,
                                       const DownloadControl& control, ProgressReporter& reporter) {
    InstallLayout layout = TRY(InstallLayout::create(request.install_root, app_data_dir, request.folder_name,
                                                     request.game_id, request.version));
    return Pipeline(request, std::move(layout), control, reporter).run();
}

}  // namespace talvo::download
