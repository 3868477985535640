// Writes a key file for a fixed test key into DIRECTORY, sealed with the password read from stdin.
//   make_key_file DIRECTORY < password
#include <iostream>
#include <iterator>

#include "directory_host.h"
#include "wallet/key_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_key_file DIRECTORY < password\n";
        return 2;
    }
    std::string password((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    DirectoryHost host(argv[1]);
    talvo::wallet::SecureString key_text("0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80");
    auto saved = talvo::wallet::save_encrypted_key(host, key_text, talvo::wallet::SecureString(password));
    if (!saved) {
        std::cerr << saved.error() << '\n';
        return 1;
    }
    return 0;
}
