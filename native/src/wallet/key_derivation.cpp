#include "wallet/key_derivation.h"

#include <sys/mman.h>

#include <argon2.h>

namespace talvo::wallet {

namespace {

// The 19 MiB working area is mapped for each derivation. Where the system can, its pages are
// faulted in by one call instead of one fault per page as Argon2 first touches them, which
// saves a good part of an unlock's time. libargon2 wipes the area before handing it back.
int map_working_memory(std::uint8_t** memory, std::size_t bytes) {
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (mapped == MAP_FAILED) return ARGON2_MEMORY_ALLOCATION_ERROR;
    *memory = static_cast<std::uint8_t*>(mapped);
    return ARGON2_OK;
}

void unmap_working_memory(std::uint8_t* memory, std::size_t bytes) { ::munmap(memory, bytes); }

}  // namespace

Result<SecureBytes> derive_key(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt) {
    const Argon2Parameters& p = key_file_argon2;
    SecureBytes key(p.key_length);
    argon2_context context{};
    context.out = key.data();
    context.outlen = static_cast<std::uint32_t>(key.size());
    // libargon2 only writes to the inputs when asked to clear them, which these flags do not ask.
    context.pwd = const_cast<std::uint8_t*>(password.data());
    context.pwdlen = static_cast<std::uint32_t>(password.size());
    context.salt = const_cast<std::uint8_t*>(salt.data());
    context.saltlen = static_cast<std::uint32_t>(salt.size());
    context.t_cost = p.passes;
    context.m_cost = p.memory_kib;
    context.lanes = p.lanes;
    context.threads = p.lanes;
    context.version = ARGON2_VERSION_13;
    context.allocate_cbk = map_working_memory;
    context.free_cbk = unmap_working_memory;
    context.flags = ARGON2_DEFAULT_FLAGS;
    int status = argon2_ctx(&context, Argon2_id);
    if (status != ARGON2_OK) return fail(argon2_error_message(status));
    return key;
}

}  // namespace talvo::wallet
