
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/native/src/os/linux/secret_service_keychain.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/__/os/linux/secret_service_keychain.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/__/os/linux/secret_service_keychain.cpp.o.d"
  "/work/main/native/src/wallet/address.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/address.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/address.cpp.o.d"
  "/work/main/native/src/wallet/aes_gcm.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/aes_gcm.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/aes_gcm.cpp.o.d"
  "/work/main/native/src/wallet/auto_unlock.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/auto_unlock.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/auto_unlock.cpp.o.d"
  "/work/main/native/src/wallet/base64.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/base64.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/base64.cpp.o.d"
  "/work/main/native/src/wallet/bip39_english.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/bip39_english.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/bip39_english.cpp.o.d"
  "/work/main/native/src/wallet/derivation_path.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/derivation_path.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/derivation_path.cpp.o.d"
  "/work/main/native/src/wallet/digests.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/digests.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/digests.cpp.o.d"
  "/work/main/native/src/wallet/durable_file.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/durable_file.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/durable_file.cpp.o.d"
  "/work/main/native/src/wallet/encrypted_blob.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/encrypted_blob.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/encrypted_blob.cpp.o.d"
  "/work/main/native/src/wallet/hd_key.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/hd_key.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/hd_key.cpp.o.d"
  "/work/main/native/src/wallet/hex.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/hex.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/hex.cpp.o.d"
  "/work/main/native/src/wallet/keccak256.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/keccak256.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/keccak256.cpp.o.d"
  "/work/main/native/src/wallet/key_derivation.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/key_derivation.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/key_derivation.cpp.o.d"
  "/work/main/native/src/wallet/key_file.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/key_file.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/key_file.cpp.o.d"
  "/work/main/native/src/wallet/key_replacement.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/key_replacement.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/key_replacement.cpp.o.d"
  "/work/main/native/src/wallet/mnemonic.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/mnemonic.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/mnemonic.cpp.o.d"
  "/work/main/native/src/wallet/personal_message.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/personal_message.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/personal_message.cpp.o.d"
  "/work/main/native/src/wallet/random_bytes.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/random_bytes.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/random_bytes.cpp.o.d"
  "/work/main/native/src/wallet/recoverable_signature.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/recoverable_signature.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/recoverable_signature.cpp.o.d"
  "/work/main/native/src/wallet/secp256k1_context.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/secp256k1_context.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/secp256k1_context.cpp.o.d"
  "/work/main/native/src/wallet/secret_argument.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/secret_argument.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/secret_argument.cpp.o.d"
  "/work/main/native/src/wallet/session_commands.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/session_commands.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/session_commands.cpp.o.d"
  "/work/main/native/src/wallet/setup_commands.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/setup_commands.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/setup_commands.cpp.o.d"
  "/work/main/native/src/wallet/signer.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/signer.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/signer.cpp.o.d"
  "/work/main/native/src/wallet/signing_commands.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/signing_commands.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/signing_commands.cpp.o.d"
  "/work/main/native/src/wallet/utf8.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/utf8.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/utf8.cpp.o.d"
  "/work/main/native/src/wallet/wallet_state.cpp" "src/wallet/CMakeFiles/talvo_wallet.dir/wallet_state.cpp.o" "gcc" "src/wallet/CMakeFiles/talvo_wallet.dir/wallet_state.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/tmp/wallet-native/CMakeFiles/talvo_base.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
