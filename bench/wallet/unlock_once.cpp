// One unlock as `wallet_unlock` does it (read the key file, one Argon2id derivation, AES-GCM open,
// key parse), with the password from stdin like the argon2 command line it is compared with.
//   unlock_once DIRECTORY < password
#include <iostream>
#include <iterator>

#include "directory_host.h"
#include "wallet/key_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: unlock_once DIRECTORY < password\n";
        return 2;
    }
    std::string password((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    DirectoryHost host(argv[1]);
    auto signer = talvo::wallet::load_and_decrypt_signer(host, talvo::wallet::SecureString(password));
    if (!signer) {
        std::cerr << signer.error() << '\n';
        return 1;
    }
    std::cout << signer->address().checksummed() << '\n';
    return 0;
}
