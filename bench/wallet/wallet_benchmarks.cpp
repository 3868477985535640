// In-process wallet figures: signatures per second with the session lock taken (as the signing
// commands do), the bare signature as its peer, and one unlock of a key file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "directory_host.h"
#include "wallet/key_file.h"
#include "wallet/wallet_state.h"

namespace {

using talvo::wallet::SecureString;
using talvo::wallet::Signer;

// Signing never touches the keychain.
class NoKeychain final : public talvo::os::Keychain {
public:
    talvo::Result<void> store(const talvo::os::KeychainItem&, std::string_view) override { return {}; }
    talvo::Result<std::optional<SecureString>> read(const talvo::os::KeychainItem&) override { return std::nullopt; }
    talvo::Result<void> remove(const talvo::os::KeychainItem&) override { return {}; }
};

// The same key text make_key_file seals; both signing benchmarks parse it, and unlock_key_file
// seals it into a fresh key file.
const char* key_text = "0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";

// Puts the counter's eight bytes, lowest first, into the first eight digest bytes, leaves the rest
// zero and sets the last byte to 1. For example, counter 258 gives digest[0] = 2, digest[1] = 1
// and digest[31] = 1, so each iteration signs a different digest.
std::array<std::uint8_t, 32> digest_for(std::uint64_t counter) {
    std::array<std::uint8_t, 32> digest{};
    for (int i = 0; i < 8; ++i) digest[i] = static_cast<std::uint8_t>(counter >> (8 * i));
    digest[31] = 1;
    return digest;
}

void sign_under_session_lock(benchmark::State& state) {
    talvo::WalletState wallet(std::make_unique<NoKeychain>());
    // value() throws if the key text does not parse, so the benchmark fails before timing starts
    // rather than signing with a locked wallet.
    wallet.unlock_with(Signer::parse_private_key(key_text).value());
    std::uint64_t counter = 0;
    for (auto _ : state) {
        auto digest = digest_for(++counter);
        // The signer is reached only through with_signer, so each signature pays for taking the
        // session lock.
        auto signature = wallet.with_signer([&](const Signer* signer) { return signer->sign_prehash(digest); });
        benchmark::DoNotOptimize(signature);
    }
    // One signature per iteration, so the reported items per second are signatures per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(sign_under_session_lock);

void sign_without_lock(benchmark::State& state) {
    // The Signer is held directly with no wallet state or lock, so the gap between this figure and
    // the locked one is the cost of the lock.
    Signer signer = Signer::parse_private_key(key_text).value();
    std::uint64_t counter = 0;
    for (auto _ : state) {
        auto digest = digest_for(++counter);
        benchmark::DoNotOptimize(signer.sign_prehash(digest));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(sign_without_lock);

void unlock_key_file(benchmark::State& state) {
    // The key file is written once, before timing, under a fixed directory name in the system
    // temporary folder.
    auto directory = std::filesystem::temp_directory_path() / "wallet-bench-unlock";
    DirectoryHost host(directory);
    if (!talvo::wallet::save_encrypted_key(host, SecureString(key_text), SecureString("password"))) {
        state.SkipWithError("the key file could not be written");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(talvo::wallet::load_and_decrypt_signer(host, SecureString("password")));
    std::filesystem::remove_all(directory);
}
// Each iteration runs a full unlock, password derivation included, so times are in milliseconds
// and the run lasts at least two seconds.
BENCHMARK(unlock_key_file)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
