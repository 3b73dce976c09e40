// Crypto: the plaintext layout, AES-ECB through OpenSSL's EVP, strict Base64 and the secure
// random source.

#include "samples/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/utf8.h"

using namespace engine;

static const auto kCryptoType = ComponentType<Crypto>("Crypto");

namespace {

// All ASCII, so each prefix character is one byte and also one UTF-16 unit. Decrypt relies on that
// when it cuts off startSaltLength units.
constexpr std::string_view kPrefixAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-_=+";
// RandomString has 76 and 228 written into it; a changed alphabet stops the build here until both
// are adjusted.
static_assert(kPrefixAlphabet.size() == 76);

// Every failure of a decryption looks the same to the caller.
[[noreturn]] void Fail() {
    throw CryptoError("Crypto: the text could not be decrypted with this key");
}

// RAND_bytes returns 1 only on success. Anything else throws, so a buffer that was not filled is
// never used as random data.
void SecureBytes(unsigned char* out, size_t n) {
    if (RAND_bytes(out, static_cast<int>(n)) != 1)
        throw CryptoError("Crypto: the secure random source failed");
}

// Characters above U+FFFF become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper bits
// give D83D and its low ten bits DE00.
std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Unpaired surrogates (a cut through a pair) become U+FFFD.
std::string FromUtf16(std::u16string_view text) {
    std::u32string points;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate counts as a pair only with a low one right behind it. The size test
        // comes before text[i + 1] is read, and the extra ++i skips the half already used.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            points.push_back(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            points.push_back(0xFFFD);
        } else {
            points.push_back(c);
        }
    }
    return EncodeUtf8(points);
}

// "=" and whitespace give -1 too, which is how Base64Decode refuses them anywhere but in the
// closing padding.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Lets unique_ptr release the context on each early return of AesEcb.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::string Crypto::RandomString(int length) {
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<size_t>(length));
    // Rejection sampling keeps every character equally likely: 228 = 3 × 76.
    unsigned char buffer[64];
    while (out.size() < static_cast<size_t>(length)) {
        SecureBytes(buffer, sizeof buffer);
        for (unsigned char b : buffer) {
            // 256 is 3 × 76 + 28. Keeping the top 28 values would let the first 28 characters come
            // up four times for every three of the others.
            if (b >= 228) continue;
            out.push_back(kPrefixAlphabet[b % 76]);
            if (out.size() == static_cast<size_t>(length)) break;
        }
    }
    return out;
}

// Random bytes are seldom valid UTF-8, so the result passes through ToValidUtf8 and its length
// need not equal max. BuildPlaintext therefore measures the salt instead of assuming
// endSaltLength.
std::string Crypto::GetSalt(int max) {
    std::string bytes;
    unsigned char b = 0;
    while (bytes.size() < static_cast<size_t>(max)) {
        SecureBytes(&b, 1);
        if (b != 0) bytes.push_back(static_cast<char>(b));
    }
    return ToValidUtf8(bytes);
}

size_t Crypto::Utf16Length(std::string_view utf8) {
    return ToUtf16(utf8).size();
}

// Decrypt undoes this exact order. The length is counted in UTF-16 units because Decrypt cuts in
// those units: a salt of "é" and U+1F600 is six bytes but is recorded as {3}.
std::string Crypto::BuildPlaintext(const std::string& prefix, const std::string& salt,
                                   const std::string& text) {
    return prefix + saltIndiatior + "{" + std::to_string(Utf16Length(salt)) + "}" + text + salt;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte. Five input bytes need 4 × 2
    // + 1 = 9, and the returned 8 trims the NUL away.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

bool Crypto::Base64Decode(std::string_view text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // OpenSSL's block decoder tolerates surrounding whitespace, so every character before the
    // padding is checked here first.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (Base64Value(text[i]) < 0) return false;
    if (text.empty()) return true;
    std::string bytes(3 * (text.size() / 4), '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < padding) return false;
    // EVP_DecodeBlock counts padding as zero bytes. "QQ==" decodes to three bytes, and taking off
    // the two for padding leaves the single byte "A".
    bytes.resize(static_cast<size_t>(n) - padding);
    out = std::move(bytes);
    return true;
}

// The key's byte length alone selects AES-128, 192 or 256. `out` is assigned only on success.
bool Crypto::AesEcb(std::string_view key, std::string_view input, bool encrypt, std::string& out) {
    const EVP_CIPHER* cipher = nullptr;
    switch (key.size()) {
        case 16:
            cipher = EVP_aes_128_ecb();
            break;
        case 24:
            cipher = EVP_aes_192_ecb();
            break;
        case 32:
            cipher = EVP_aes_256_ecb();
            break;
        default:
            return false;
    }
    if (!encrypt && input.size() % 16 != 0) return false;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          nullptr, encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // Padding adds 1 to 16 bytes, a whole block when the input is already a multiple of 16: 16
    // bytes in give 32 out.
    std::string buffer(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* dst = reinterpret_cast<unsigned char*>(buffer.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return false;
    // When decrypting, the padding is checked here, so a wrong key usually shows up as a failure
    // at this step.
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) return false;
    buffer.resize(static_cast<size_t>(written + last));
    out = std::move(buffer);
    return true;
}

// Prefix and salt are drawn anew on each call, so the same text and key give different results.
// Neither has to be stored apart, since Decrypt finds both from the layout.
std::string Crypto::Encrypt(const std::string& toEncrypt, const std::string& key) {
    const std::string plaintext =
        BuildPlaintext(RandomString(startSaltLength), GetSalt(endSaltLength), toEncrypt);
    std::string cipherBytes;
    if (!AesEcb(key, plaintext, true, cipherBytes))
        throw CryptoError("Crypto: the key must be 16, 24 or 32 bytes of UTF-8");
    return Base64Encode(cipherBytes);
}

std::string Crypto::Decrypt(const std::string& toDecrypt, const std::string& key) {
    // The cipher text is as good as the secret it carries: debug level only.
    Log::Debug("Decrypting::" + toDecrypt);
    std::string cipherBytes;
    std::string plainBytes;
    if (!Base64Decode(toDecrypt, cipherBytes) || !AesEcb(key, cipherBytes, false, plainBytes)) Fail();
    // All cutting below is done in UTF-16 units, the unit of the recorded salt length; byte
    // offsets would cut wrongly once the salt holds non-ASCII characters.
    const std::u16string plain = ToUtf16(plainBytes);
    if (plain.size() < static_cast<size_t>(startSaltLength)) Fail();
    std::u16string rest = plain.substr(startSaltLength);

    const std::u16string indicator = ToUtf16(saltIndiatior);
    if (rest.compare(0, indicator.size(), indicator) != 0) {
        Log::Error("ERROR: could not decrypt properly");
        return FromUtf16(rest);
    }
    // The indicator holds no brace, so the first "}" closes the header even when the text itself
    // contains braces.
    const size_t close = rest.find(u'}');
    if (close == std::u16string::npos) Fail();
    // What the header holds between the indicator and its "}", braces left out.
    std::u16string digits;
    for (size_t i = indicator.size(); i < close; ++i)
        if (rest[i] != u'{') digits.push_back(rest[i]);
    // Nine digits at most keep the sum below 10^9, so it cannot overflow; "{}" has no digits and
    // fails.
    if (digits.empty() || digits.size() > 9) Fail();
    size_t saltLength = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') Fail();
        saltLength = saltLength * 10 + static_cast<size_t>(c - u'0');
    }
    Log::Info("2(saltLength):: " + std::to_string(saltLength));

    // After the header "{3}", a rest of "hixyz" loses its last three units and leaves "hi". The
    // size check before the cut keeps the subtraction from wrapping.
    rest.erase(0, close + 1);
    if (saltLength >= 1) {
        if (saltLength > rest.size()) Fail();
        rest.resize(rest.size() - saltLength);
    }
    return FromUtf16(rest);
}
