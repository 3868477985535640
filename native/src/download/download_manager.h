#pragma once
// The table of running downloads, shared by every download command.
namespace talvo {

class DownloadManager {};

}  // namespace talvo
