/*
 * Keeps secrets in the desktop's Secret Service through libsecret's synchronous password calls,
 * each item found by its "service" and "account" attributes under one shared schema. Store writes
 * into the default collection, read looks the pair up in any collection, and remove clears the
 * matching items. Each call hands libsecret a GError slot. keychain_error turns a filled slot, or
 * a failed call without one, into the module's error text and frees the error.
 */
#include "os/linux/secret_service_keychain.h"

#include <memory>

#include <libsecret/secret.h>

namespace talvo::os {

namespace {

// Items are found by their attributes alone, whatever schema name wrote them.
const SecretSchema generic_password_schema = {
    "gg.talvo.GenericPassword",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {
        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SecretSchemaAttributeType(0)},
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorHolder = std::unique_ptr<GError, ErrorDeleter>;

struct SecretValueDeleter {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using SecretValueHolder = std::unique_ptr<SecretValue, SecretValueDeleter>;

// Takes ownership of `raw` and frees it on return. A null error, or one without a message, yields
// `fallback` instead.
std::unexpected<std::string> keychain_error(GError* raw, const char* fallback) {
    ErrorHolder error(raw);
    return fail(error && error->message ? error->message : fallback);
}

}  // namespace

Result<void> SecretServiceKeychain::store(const KeychainItem& item, std::string_view secret) {
    // secret_value_new copies the bytes into memory that libsecret wipes and keeps out of swap.
    SecretValueHolder value(secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    // The label is the item's display name, e.g. service "talvo" and account "main" give "talvo
    // (main)". Items are still matched only by their attributes.
    std::string label = item.service + " (" + item.account + ")";
    GError* error = nullptr;
    gboolean stored = secret_password_store_binary_sync(&generic_password_schema, SECRET_COLLECTION_DEFAULT, label.c_str(), value.get(),
                                                        nullptr, &error, "service", item.service.c_str(), "account",
                                                        item.account.c_str(), nullptr);
    if (!stored) return keychain_error(error, "The keychain did not store the item");
    return {};
}

Result<std::optional<wallet::SecureString>> SecretServiceKeychain::read(const KeychainItem& item) {
    GError* error = nullptr;
    SecretValueHolder value(secret_password_lookup_binary_sync(&generic_password_schema, nullptr, &error, "service",
                                                               item.service.c_str(), "account", item.account.c_str(), nullptr));
    // A lookup that finds nothing gives a null value and no error, so the error is checked first
    // to tell a failure from an absent item.
    if (error) return keychain_error(error, "The keychain could not be read");
    if (!value) return std::optional<wallet::SecureString>{};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // The bytes are copied into the SecureString here, before `value` is unreferenced at the end
    // of the function.
    return std::optional<wallet::SecureString>(wallet::SecureString(std::string_view(bytes, length)));
}

Result<void> SecretServiceKeychain::remove(const KeychainItem& item) {
    GError* error = nullptr;
    // Answers false without an error when nothing matched: not a failure here.
    secret_password_clear_sync(&generic_password_schema, nullptr, &error, "service", item.service.c_str(), "account",
                               item.account.c_str(), nullptr);
    if (error) return keychain_error(error, "The keychain did not delete the item");
    return {};
}

}  // namespace talvo::os
