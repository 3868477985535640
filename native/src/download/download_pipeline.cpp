#include "download/download_pipeline.h"

#include <memory>

#include "download/content_range.h"
#include "download/http_get.h"
#include "download/install_layout.h"
#include "download/partial_file.h"
#include "download/partial_validator.h"
#include "download/payload_install.h"
#include "download/sha256.h"
#include "download/text.h"
#include "download/trailing_file_hasher.h"
#include "os/posix/folder_lock.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

enum class Stop { None, Paused, Cancelled };

Stop stop_requested(const DownloadControl& control) {
    switch (control.read()) {
    case ControlState::Paused:
        return Stop::Paused;
    case ControlState::Cancelled:
        return Stop::Cancelled;
    case ControlState::Running:
        break;
    }
    return Stop::None;
}

// One attempt's response: decides between continuing and starting over, writes every piece into
// the partial file (hashed alongside when a checksum is expected), and stops at the first piece
// that finds the download paused or cancelled.
class Transfer final : public ResponseReceiver {
public:
    Transfer(const fs::path& partial_file, std::uint64_t offset, bool hash, const DownloadControl& control,
             ProgressReporter& reporter)
        : partial_file_(partial_file), offset_(offset), hash_(hash), control_(control), reporter_(reporter) {}

    bool on_head(const ResponseHead& head) override {
        head_seen_ = true;
        if (head.status == 416 && offset_ > 0) return on_range_not_satisfiable(head);
        if (head.status < 200 || head.status > 299) return failed("HTTP " + std::to_string(head.status));
        bool continuation = head.status == 206 && offset_ > 0;
        if (continuation && head.content_range) {
            // A reply that starts elsewhere than asked cannot be appended: ask again for the whole file.
            std::optional<std::uint64_t> start = parse_content_range_start(*head.content_range);
            if (start && *start != offset_) {
                restart_ = true;
                return false;
            }
        }
        if (continuation) {
            std::optional<std::uint64_t> stated = head.content_range ? parse_content_range_total(*head.content_range) : std::nullopt;
            total_ = stated ? *stated : head.content_length.value_or(0) + offset_;
        } else {
            offset_ = 0;  // the whole file is coming: start over
            total_ = head.content_length.value_or(0);
        }
        auto file = PartialFile::open(partial_file_, offset_ > 0 ? WriteMode::Append : WriteMode::Truncate);
        if (!file) return failed(file.error());
        file_ = std::move(*file);
        if (!continuation) keep_validator(partial_file_, validator_of(head));
        return start_writing();
    }

    bool on_piece(std::span<const char> piece) override {
        stop_ = stop_requested(control_);
        if (stop_ != Stop::None) return false;  // the piece in hand is dropped
        if (auto written = file_->write(piece); !written) return failed(written.error());
        downloaded_ += piece.size();
        if (hasher_) hasher_->advance(downloaded_);
        reporter_.downloading(downloaded_, total_);
        return true;
    }

    bool restart_requested() const { return restart_; }

    // A transport error counts as one more piece: it, too, is checked against the control cell.
    void on_transport_error() { stop_ = stop_requested(control_); }
    // Whether the transfer ended with the whole build in the partial file (or by a stop request).
    bool received_everything(const TransferResult& result) const { return complete_ || result.end != TransferEnd::Failed; }
    // At the end of the body only a cancel still stops the download.
    void on_end_of_body() {
        if (stop_ == Stop::None && stop_requested(control_) == Stop::Cancelled) stop_ = Stop::Cancelled;
    }

    // Closes the file and waits for the digest of everything written (none without a checksum).
    Result<std::optional<std::string>> finish() {
        file_.reset();
        if (!hasher_) return std::optional<std::string>{};
        return TRY(hasher_->finish(downloaded_));
    }
    void abandon() {
        file_.reset();
        hasher_.reset();
    }

    bool head_seen() const { return head_seen_; }
    const std::optional<std::string>& failure() const { return failure_; }
    Stop stop() const { return stop_; }
    std::uint64_t downloaded() const { return downloaded_; }
    std::uint64_t total() const { return total_; }

private:
    bool failed(std::string error) {
        failure_ = std::move(error);
        return false;
    }

    bool start_writing() {
        downloaded_ = offset_;
        if (hash_) {
            auto hasher = TrailingFileHasher::start(partial_file_, downloaded_);
            if (!hasher) return failed(hasher.error());
            hasher_ = std::move(*hasher);
        }
        reporter_.start_downloading(downloaded_, total_);
        return true;
    }

    // "bytes */<total>": when the total is the partial file's size, the file was complete already
    // (the program stopped after the transfer, before the installation), so it goes on to verifying
    // without a byte more. The reply's own body is not the build and is not read.
    bool on_range_not_satisfiable(const ResponseHead& head) {
        std::optional<std::uint64_t> stated = head.content_range ? parse_content_range_total(*head.content_range) : std::nullopt;
        if (stated != offset_) {
            if (stated && *stated < offset_) {
                // More bytes than the file has: nothing of it can be resumed.
                std::error_code ignored;
                fs::remove(partial_file_, ignored);
                keep_validator(partial_file_, std::nullopt);
            }
            return failed("HTTP 416");
        }
        total_ = offset_;
        if (!start_writing()) return false;
        complete_ = true;
        return false;
    }

    const fs::path& partial_file_;
    std::uint64_t offset_;
    bool hash_;
    const DownloadControl& control_;
    ProgressReporter& reporter_;
    bool head_seen_ = false;
    bool restart_ = false;
    bool complete_ = false;  // the partial file already held the whole build
    std::optional<std::string> failure_;
    Stop stop_ = Stop::None;
    std::uint64_t downloaded_ = 0;
    std::uint64_t total_ = 0;
    std::optional<PartialFile> file_;
    std::unique_ptr<TrailingFileHasher> hasher_;
};

class Pipeline {
public:
    Pipeline(const DownloadRequest& request, InstallLayout layout, const DownloadControl& control, ProgressReporter& reporter)
        : request_(request), layout_(std::move(layout)), control_(control), reporter_(reporter) {}

    Result<DownloadOutcome> run() {
        std::error_code error;
        fs::create_directories(layout_.download_dir, error);
        if (error) return fail(error.message());
        auto lock = TRY(os::FolderLock::try_take(layout_.download_dir));
        // Two writers of one partial file would install a mix of both transfers.
        if (!lock) return fail("Another download of this game is already running");
        finish_interrupted_install(layout_.install_dir);

        std::unique_ptr<Transfer> attempt;
        TransferResult result;
        // At most two requests: the second, without a range, only when the first replied from the wrong place.
        for (ResumePoint resume = resume_point();; resume = {}) {
            attempt = std::make_unique<Transfer>(layout_.partial_file, resume.from, !request_.sha256.empty(), control_, reporter_);
            result = http_get(request_.url, resume, *attempt);
            if (!attempt->restart_requested()) break;
        }
        Transfer& transfer = *attempt;
        if (!transfer.head_seen()) return fail(result.error.empty() ? "Empty reply from server" : result.error);
        if (transfer.failure()) return fail(*transfer.failure());
        if (!transfer.received_everything(result)) {
            transfer.on_transport_error();
            if (transfer.stop() == Stop::None) return fail(result.error);  // the partial file stays for a resume
        }
        transfer.on_end_of_body();
        if (transfer.stop() == Stop::Paused) {
            reporter_.send("paused", transfer.downloaded(), transfer.total());
            return DownloadOutcome{DownloadEnd::Paused, {}};
        }
        if (transfer.stop() == Stop::Cancelled) return cancel(transfer);

        reporter_.send("verifying", transfer.downloaded(), transfer.total());
        std::optional<std::string> digest = TRY(transfer.finish());
        if (digest && !digests_match(request_.sha256, *digest)) {
            remove_partial_file();
            return fail("Checksum mismatch \u2014 download corrupted");
        }
        if (stop_requested(control_) == Stop::Cancelled) return cancel(transfer);

        reporter_.send("extracting", transfer.downloaded(), transfer.total());
        TRY_VOID(install_payload(layout_.partial_file, layout_.install_dir, request_.url, request_.declared_size));
        remove_partial_file();

        fs::path launch_path = layout_.install_dir / request_.launch_path;
        DownloadProgress done = DownloadProgress::simple(request_.game_id, "done", transfer.downloaded(), transfer.total());
        done.install_path = path_text(layout_.install_dir);
        done.launch_path = path_text(launch_path);
        reporter_.send(done);
        return DownloadOutcome{DownloadEnd::Done, *done.launch_path};
    }

private:
    // The partial file's size and the validator of the response that started it; from 0 without one.
    ResumePoint resume_point() const {
        std::error_code error;
        if (!fs::is_regular_file(fs::symlink_status(layout_.partial_file, error))) return {};
        std::uint64_t size = fs::file_size(layout_.partial_file, error);
        if (error || size == 0) return {};
        return {size, read_validator(layout_.partial_file)};
    }

    void remove_partial_file() {
        std::error_code ignored;
        fs::remove(layout_.partial_file, ignored);
        keep_validator(layout_.partial_file, std::nullopt);
    }

    Result<DownloadOutcome> cancel(Transfer& transfer) {
        transfer.abandon();
        remove_partial_file();
        reporter_.send("cancelled", transfer.downloaded(), transfer.total());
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
