/*
 * Pins down the text encryption from the outside in: Base64 and AES-ECB against published vectors,
 * then the plaintext layout, then Encrypt and Decrypt as a pair. A plaintext is a random prefix, a
 * fixed indicator, the salt length in braces, the text and the salt; it is padded, encrypted and
 * written as Base64. Decrypt goes the other way and relies on the indicator and the length to cut
 * the text out. Fixed cipher texts guard the stored format, since a round trip alone would pass
 * even if both directions changed together.
 */
#include "samples/crypto.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "tests/support/test_world.h"

using engine::LogLevel;
using engine::testing::LogCapture;

namespace {

// The three legal AES key sizes: 16, 24 and 32 bytes select AES-128, AES-192 and AES-256.
const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdef01234567";
const std::string kKey32 = "0123456789abcdef0123456789abcdef";

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned because a plain char above 127 may be negative and would index
    // before the table. For example, 0xaf gives 10 and 15, so "af".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Reads two digits at a time. The i + 1 bound means an odd last digit is ignored, so the vectors
// must have an even length.
std::string Unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(CryptoFormat, Base64MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        // Starts with other content to show that decoding replaces the output instead of appending
        // to it.
        std::string decoded = "junk";
        ASSERT_TRUE(Crypto::Base64Decode(encoded, decoded)) << encoded;
        EXPECT_EQ(decoded, plain);
    }
    std::string out;
    // The decoder is strict: missing or misplaced padding, white space, characters outside the
    // alphabet and data after the padding are all refused.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "Zg==Zg==", "Z=g=", "Zm9*"})
        EXPECT_FALSE(Crypto::Base64Decode(bad, out)) << bad;
}

TEST(CryptoFormat, AesEcbMatchesTheNistVectorsWithPkcs7Padding) {
    // The first block of each NIST example; the second block is the padding's own.
    struct Case {
        const char* key;
        const char* cipher;
    } cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "bd334f1d6e45f25ff712a214571fa5cc"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f3eed1bdb5d2a03c064b5a7e3db181f8"},
    };
    const std::string plain = Unhex("6bc1bee22e409f96e93d7e117393172a");
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(Crypto::AesEcb(Unhex(c.key), plain, true, out));
        // PKCS#7 padding is added even when the input fills its last block, so 16 bytes of
        // plaintext become 32 bytes of output.
        ASSERT_EQ(out.size(), 32u);
        // ECB encrypts each block on its own, so the first block equals the published value
        // whatever the padding block holds.
        EXPECT_EQ(Hex(out.substr(0, 16)), c.cipher);
        std::string back;
        ASSERT_TRUE(Crypto::AesEcb(Unhex(c.key), out, false, back));
        EXPECT_EQ(back, plain);
    }
}

TEST(CryptoFormat, DecryptsCipherTextsMadeElsewhereByteForByte) {
    // Made with the openssl command line from the plaintext layout.
    LogCapture log;
    EXPECT_EQ(Crypto::Decrypt(
                  "O/0EzA1+1VNY4svhneITgzv9BMwNftVTWOLL4Z3iE4OExfFCKwKAsDJB4lEKjJliq1NnIC/lLwoKahL6NWoafw==",
                  kKey16),
              "hello");
    EXPECT_TRUE(log.Contains("2(saltLength):: 1"));
    // The salt length counts UTF-16 units: two of them are one character outside the BMP.
    EXPECT_EQ(
        Crypto::Decrypt("UgxAw+mE53JSKqa/M4KAd1IMQMPphOdyUiqmvzOCgHfRJQSwAbRnkb6P4v6XQlux07KSNpiPIfodN8Zqq/"
                        "yK03Nms8wZyYd11kvCjBjtum4=",
                        kKey32),
        "Grüße 🦊{}");
}

TEST(CryptoFormat, PlaintextLayoutCountsTheSaltInUtf16Units) {
    // The fox lies outside the BMP and takes two UTF-16 units, so the salt counts 2 + 2 = 4,
    // although it is three characters and six bytes of UTF-8.
    EXPECT_EQ(Crypto::BuildPlaintext("p", "ab🦊", "text"),
              std::string("p") + Crypto::saltIndiatior + "{4}textab🦊");
    EXPECT_EQ(std::string(Crypto::saltIndiatior).size(), 22u);
    // The alphabet is 62 letters and digits plus 14 signs, 76 in all. With 2000 draws a given
    // character is almost certain to appear, so the bound of 70 does not make the test fail by
    // chance.
    const std::string prefix = Crypto::RandomString(2000);
    ASSERT_EQ(prefix.size(), 2000u);
    std::set<char> seen(prefix.begin(), prefix.end());
    EXPECT_GT(seen.size(), 70u);  // nearly all of the 76 characters
    for (char c : seen)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                    std::string("!@#$%^&*()-_=+").find(c) != std::string::npos)
            << c;
}

TEST(Crypto, RoundTripsEveryKindOfText) {
    LogCapture log;
    // Two of these imitate the layout itself, with braces and a second indicator inside the text.
    // Decrypt must stop at the real header and return them unchanged. The 300 letters span many
    // blocks.
    const std::string texts[] = {"",
                                 "plain words",
                                 "{7}}{",
                                 std::string(Crypto::saltIndiatior) + "{3}x",
                                 "animals 🦊🐘 and 中文",
                                 std::string(300, 'z')};
    for (const std::string& key : {kKey16, kKey24, kKey32}) {
        for (const std::string& text : texts) {
            const std::string sealed = Crypto::Encrypt(text, key);
            EXPECT_EQ(Crypto::Decrypt(sealed, key), text) << text;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

TEST(Crypto, TheSameTextSealsDifferentlyEachTime) {
    const std::string a = Crypto::Encrypt("same", kKey16);
    const std::string b = Crypto::Encrypt("same", kKey16);
    // ECB with one key gives equal output for equal input, so the difference has to come from the
    // random characters mixed into the plaintext.
    EXPECT_NE(a, b);
    EXPECT_EQ(Crypto::Decrypt(a, kKey16), "same");
    EXPECT_EQ(Crypto::Decrypt(b, kKey16), "same");
}

TEST(Crypto, KeysOfTheWrongLengthFailBothWays) {
    const std::string sealed = Crypto::Encrypt("x", kKey16);
    // Length is counted in bytes: nine accented letters are 18 bytes of UTF-8, which is no AES key
    // size.
    for (const std::string& key :
         {std::string(15, 'k'), std::string(17, 'k'), std::string(), std::string("ééééééééé")}) {
        EXPECT_THROW(Crypto::Encrypt("x", key), CryptoError) << key;
        EXPECT_THROW(Crypto::Decrypt(sealed, key), CryptoError) << key;
    }
    // Eight two-byte letters are 16 bytes of UTF-8: a legal key.
    EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt("x", "éééééééé"), "éééééééé"), "x");
}

TEST(Crypto, WrongKeysAndBadInputFailOrAreFlagged) {
    LogCapture log;
    int failed = 0;
    int flagged = 0;
    // A wrong key nearly always breaks the padding and throws. Now and then the garbled bytes end
    // in valid padding, and the text then comes back without an indicator. As the plaintext is
    // random, the split varies from run to run.
    for (int i = 0; i < 40; ++i) {
        const std::string sealed = Crypto::Encrypt("secret " + std::to_string(i), kKey16);
        try {
            const std::string garbled = Crypto::Decrypt(sealed, "fedcba9876543210");
            EXPECT_EQ(garbled.find("secret"), std::string::npos);
            ++flagged;
        } catch (const CryptoError&) {
            ++failed;
        }
    }
    EXPECT_EQ(failed + flagged, 40);
    EXPECT_GT(failed, 30);
    // Each garbled text that was returned must have logged one error, and a call that threw must
    // have logged none.
    EXPECT_EQ(log.Count(LogLevel::Error), flagged);

    // Every bad input fails the same way: nothing tells the caller which check it failed.
    std::set<std::string> messages;
    const std::string badInputs[] = {
        "not base64!", "DCYFNxflSsTpz2tSOBFANQ==" /* 5 bytes of text */, "AAAA",
        /* header number too large for what follows */
        "QjMtNF5NRibUQhCV60Mw50IzLTReTUYm1EIQletDMOeExfFCKwKAsDJB4lEKjJli/tAR7uYpvn+h8ZqkPj1iyw=="};
    for (const std::string& bad : badInputs) {
        try {
            Crypto::Decrypt(bad, kKey16);
            // Reached only when Decrypt accepted the input; without it such an input would go
            // unnoticed, since the set would simply lack its message.
            ADD_FAILURE() << bad;
        } catch (const CryptoError& e) {
            messages.insert(e.what());
        }
    }
    EXPECT_EQ(messages.size(), 1u);
}

TEST(Crypto, ATextWithoutTheIndicatorIsLoggedAndReturnedRaw) {
    LogCapture log;
    // The whole decrypted text comes back, prefix and braces included, because without the
    // indicator there is nothing to cut by. A caller learns of it only from the log.
    EXPECT_EQ(Crypto::Decrypt(
                  "yFHUWnTZa3uWBiU+D+czE8hR1Fp02Wt7lgYlPg/nMxNsXpG6IsMHuLhetn9V2cGF+zf91Dv/NFfTKMSD9CiHiQ==",
                  kKey16),
              "WrongIndicatorXXXXXXXXX{0}abc");
    EXPECT_TRUE(log.Contains("ERROR: could not decrypt properly", LogLevel::Error));
}

TEST(Crypto, TheCipherTextIsLoggedAtDebugLevelOnly) {
    LogCapture log;
    const std::string sealed = Crypto::Encrypt("x", kKey16);
    Crypto::Decrypt(sealed, kKey16);
    for (const auto& e : log.entries()) {
        if (e.message.find(sealed) != std::string::npos) {
            EXPECT_EQ(e.level, LogLevel::Debug) << e.message;
        }
    }
    // Shows that the cipher text was logged at all. Without this check the loop above would also
    // pass on a log that never mentions it.
    EXPECT_TRUE(log.Contains("Decrypting::" + sealed));
}

}  // namespace
