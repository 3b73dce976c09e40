#pragma once
// Crypto: a text sealed under a caller's key into salted Base64 and back (AES-ECB, PKCS#7).
// The format has no integrity check: keep it for the stored strings it must read, not for new
// secrets. No key is built in or kept anywhere; every call takes the caller's.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/component.h"

class Crypto : public engine::Component {
public:
    static constexpr int startSaltLength = 32;
    static constexpr int endSaltLength = 32;
    static constexpr const char* saltIndiatior = "ThundroveSaltIndicator";

    // `length` characters of the prefix alphabet, drawn from the secure random source.
    static std::string RandomString(int length);
    // Throws CryptoError for a key that is not 16, 24 or 32 bytes of UTF-8.
    static std::string Encrypt(const std::string& toEncrypt, const std::string& key);
    // Throws CryptoError, the same for every cause, when the text cannot be decrypted.
    static std::string Decrypt(const std::string& toDecrypt, const std::string& key);

    // The pieces below are the format's own; tests check them byte for byte.
    static std::string Base64Encode(std::string_view bytes);
    // Strict RFC 4648: whole quanta, "=" only at the end; false for anything else.
    static bool Base64Decode(std::string_view text, std::string& out);
    // One AES-ECB operation over the whole buffer with PKCS#7 padding; false on any failure.
    static bool AesEcb(std::string_view key, std::string_view input, bool encrypt, std::string& out);
    // Prefix + indicator + "{" + salt length in UTF-16 units + "}" + text + salt.
    static std::string BuildPlaintext(const std::string& prefix, const std::string& salt,
                                      const std::string& text);
    // Length of a UTF-8 text in UTF-16 code units.
    static size_t Utf16Length(std::string_view utf8);

private:
    static std::string GetSalt(int max);
};

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
