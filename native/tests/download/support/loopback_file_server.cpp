// Serves every file of a folder over HTTP on 127.0.0.1, with Range support and sendfile, until
// stopped. Prints the port on the first line of standard output.
//   loopback_file_server <folder> [port]
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "download/support/loopback_server.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: " << argv[0] << " <folder> [port]\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    auto server = talvo::testing::LoopbackServer::start(argc == 3 ? static_cast<std::uint16_t>(std::stoi(argv[2])) : 0);
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::string path = "/";
        path += entry.path().filename().string();
        server->serve(path, {.file = entry.path()});
    }
    std::cout << server->port() << std::endl;
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
