#include "download/download_pipeline.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "download/content_range.h"
#include "download/games/install_manifest.h"
#include "download/games/install_record.h"
#include "download/payload.h"
#include "download/http_get.h"
#include "download/install_layout.h"
#include "download/partial_file.h"
#include "download/partial_validator.h"
#include "download/payload_install.h"
#include "download/sha256.h"
#include "download/disk_space.h"
#include "download/space_check.h"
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
             ProgressReporter& reporter, BandwidthLimit& bandwidth, SpaceNeed space)
        : partial_file_(partial_file), offset_(offset), hash_(hash), control_(control), reporter_(reporter),
          bandwidth_(bandwidth), space_(space) {}

    bool on_head(const ResponseHead& head) override {
        head_seen_ = true;
        if (head.status == 416 && offset_ > 0) return on_range_not_satisfiable(head);
        server_error_ = head.status >= 500 && head.status <= 599;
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
        if (!has_room()) return false;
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
        // The shared limit holds the transfer here; a pause or cancel ends the wait.
        bandwidth_.take(piece.size(), [this] { return control_.read() == ControlState::Running; });
        return true;
    }

    bool restart_requested() const { return restart_; }
    bool server_error() const { return server_error_; }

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

    // Checked before the partial file is opened, so a refused download writes nothing.
    bool has_room() {
        space_.already_downloaded = offset_;
        if (!space_.download_size && total_ > 0) space_.download_size = total_;
        auto room = check_space(space_, free_space_at(partial_file_.parent_path()));
        return room ? true : failed(room.error());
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
    BandwidthLimit& bandwidth_;
    SpaceNeed space_;
    bool head_seen_ = false;
    bool server_error_ = false;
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
    Pipeline(const DownloadRequest& request, InstallLayout layout, fs::path app_data_dir, const DownloadControl& control,
             ProgressReporter& reporter, const DownloadShared& shared)
        : request_(request), layout_(std::move(layout)), app_data_dir_(std::move(app_data_dir)), control_(control),
          reporter_(reporter), shared_(shared) {}

    Result<DownloadOutcome> run() {
        std::error_code error;
        fs::create_directories(layout_.download_dir, error);
        if (error) return fail(error.message());
        auto lock = TRY(os::FolderLock::try_take(layout_.download_dir));
        // Two writers of one partial file would install a mix of both transfers.
        if (!lock) return fail("Another download of this game is already running");
        finish_interrupted_install(layout_.install_dir);

        std::unique_ptr<Attempt> attempt;
        std::uint64_t known_total = 0;  // an attempt that got no reply does not know it
        for (std::size_t retry = 0;; ++retry) {
            attempt = transfer_once();
            if (attempt->transfer->total() > 0) known_total = attempt->transfer->total();
            std::optional<std::string> error = attempt->error;
            bool worth_retrying = error && attempt->network_failure && retry < shared_.retry_delays.size();
            if (!worth_retrying) {
                if (error) return fail(*error);  // the partial file stays for a resume
                break;
            }
            Stop stop = wait_before_retry(shared_.retry_delays[retry], known_total);
            if (stop == Stop::Paused) return paused(resume_point().from, known_total);
            if (stop == Stop::Cancelled) return cancel(*attempt->transfer);
        }
        Transfer& transfer = *attempt->transfer;
        transfer.on_end_of_body();
        if (transfer.stop() == Stop::Paused) return paused(transfer.downloaded(), transfer.total());
        if (transfer.stop() == Stop::Cancelled) return cancel(transfer);

        reporter_.send("verifying", transfer.downloaded(), transfer.total());
        std::optional<std::string> digest = TRY(transfer.finish());
        if (digest && !digests_match(request_.sha256, *digest)) {
            remove_partial_file();
            return fail("Checksum mismatch \u2014 download corrupted");
        }
        if (stop_requested(control_) == Stop::Cancelled) return cancel(transfer);

        reporter_.send("extracting", transfer.downloaded(), transfer.total());
        WrittenFiles installed = TRY(install_payload(layout_.partial_file, layout_.install_dir, request_.url, request_.declared_size, digest));
        remove_partial_file();
        record_installation(std::move(installed));

        fs::path launch_path = layout_.install_dir / request_.launch_path;
        DownloadProgress done = DownloadProgress::simple(request_.game_id, "done", transfer.downloaded(), transfer.total());
        done.install_path = path_text(layout_.install_dir);
        done.launch_path = path_text(launch_path);
        reporter_.send(done);
        return DownloadOutcome{DownloadEnd::Done, *done.launch_path};
    }

private:
    // One attempt, and what it ended with: an error (none when the body arrived or a stop was
    // requested), and whether the network rather than the server or the disk caused it.
    struct Attempt {
        std::unique_ptr<Transfer> transfer;
        std::optional<std::string> error;
        bool network_failure = false;
    };

    std::unique_ptr<Attempt> transfer_once() {
        auto attempt = std::make_unique<Attempt>();
        TransferResult result;
        SpaceNeed space{request_.declared_size, request_.installed_size, 0, payload_kind(request_.url)};
        // At most two requests: the second, without a range, only when the first replied from the wrong place.
        for (ResumePoint resume = resume_point();; resume = {}) {
            attempt->transfer = std::make_unique<Transfer>(layout_.partial_file, resume.from, !request_.sha256.empty(), control_,
                                                           reporter_, shared_.bandwidth, space);
            result = http_get(request_.url, resume, *attempt->transfer);
            if (!attempt->transfer->restart_requested()) break;
        }
        Transfer& transfer = *attempt->transfer;
        if (!transfer.head_seen()) {
            attempt->error = result.error.empty() ? "Empty reply from server" : result.error;
            attempt->network_failure = result.network_failure;
        } else if (transfer.failure()) {
            attempt->error = *transfer.failure();
            attempt->network_failure = transfer.server_error();
        } else if (!transfer.received_everything(result)) {
            transfer.on_transport_error();
            if (transfer.stop() == Stop::None) {
                attempt->error = result.error;
                attempt->network_failure = result.network_failure;
            }
        }
        if (attempt->error) transfer.abandon();
        return attempt;
    }

    // Counts down to the next attempt, telling the page once a second; `retry_download_now` ends
    // the wait early, a pause or cancel ends the download.
    Stop wait_before_retry(std::chrono::seconds delay, std::uint64_t total) {
        DownloadClock& clock = shared_.clock;
        const auto deadline = clock.now() + delay;
        const std::uint64_t downloaded = resume_point().from;
        (void)control_.take_retry_now();  // a request made before this wait is not meant for it
        std::optional<std::uint64_t> announced;
        for (;;) {
            if (Stop stop = stop_requested(control_); stop != Stop::None) return stop;
            if (control_.take_retry_now()) return Stop::None;
            auto left = deadline - clock.now();
            if (left <= std::chrono::steady_clock::duration::zero()) return Stop::None;
            auto seconds = static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::seconds>(left).count());
            if (announced != seconds) {
                DownloadProgress waiting = DownloadProgress::simple(request_.game_id, "downloading", downloaded, total);
                waiting.retry_in_seconds = seconds;
                reporter_.send(waiting);
                announced = seconds;
            }
            clock.sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(100)));
        }
    }

    // The record that lets the game be uninstalled and verified later. The game is in place either
    // way, so a failure here is logged rather than reported as a failed download. The files are
    // read and hashed again only when unpacking could not list them as it wrote them.
    void record_installation(WrittenFiles installed) {
        auto recorded = [&]() -> Result<void> {
            std::vector<ManifestFile> files = installed ? std::move(*installed) : TRY(take_manifest(layout_.install_dir));
            InstallRecord record{request_.game_id, fs::absolute(layout_.install_dir), request_.version, std::move(files)};
            return write_install_record(app_data_dir_, record);
        }();
        if (!recorded) spdlog::error("[download] could not record the installation of {}: {}", request_.game_id, recorded.error());
    }

    Result<DownloadOutcome> paused(std::uint64_t downloaded, std::uint64_t total) {
        reporter_.send("paused", downloaded, total);
        return DownloadOutcome{DownloadEnd::Paused, {}};
    }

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
    fs::path app_data_dir_;
    const DownloadControl& control_;
    ProgressReporter& reporter_;
    const DownloadShared& shared_;
};

}  // namespace

Result<DownloadOutcome> download_inner(const DownloadRequest& request, const fs::path& app_data_dir,
                                       const DownloadControl& control, ProgressReporter& reporter, const DownloadShared& shared) {
    InstallLayout layout = TRY(InstallLayout::create(request.install_root, app_data_dir, request.folder_name,
                                                     request.game_id, request.version));
    return Pipeline(request, std::move(layout), app_data_dir, control, reporter, shared).run();
}

}  // namespace talvo::download
