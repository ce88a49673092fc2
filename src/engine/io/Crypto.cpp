#include "engine/io/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/io/Base64Form.h"

namespace engine {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr std::size_t kAesBlock = 16;
// EVP's lengths are ints; values here are tiny, so anything near the limit is refused
// rather than split.
constexpr std::size_t kMaxCipherInput = INT_MAX - 2 * kAesBlock;

std::optional<Crypto::Bytes> RunCipher(std::span<const std::uint8_t> input, const Crypto::AesKey& key,
                                       const Crypto::AesIv& iv, bool encrypt) {
  if (input.size() > kMaxCipherInput) return std::nullopt;
  const CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  Crypto::Bytes output(input.size() + kAesBlock);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  int last = 0;
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) return std::nullopt;
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return output;
}

}  // namespace

Crypto::Md5Digest Crypto::Md5(std::span<const std::uint8_t> data) {
  Md5Digest digest{};
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr);
  return digest;
}

Crypto::Sha256Digest Crypto::Sha256(std::span<const std::uint8_t> data) {
  Sha256Digest digest{};
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

std::optional<Crypto::Bytes> Crypto::RandomBytes(std::size_t count) {
  if (count > INT_MAX) return std::nullopt;
  Bytes bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
  return bytes;
}

std::optional<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key,
                                                   const AesIv& iv) {
  return RunCipher(plain, key, iv, true);
}

std::optional<Crypto::Bytes> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key,
                                                   const AesIv& iv) {
  if (cipher.empty() || cipher.size() % kAesBlock != 0) return std::nullopt;
  return RunCipher(cipher, key, iv, false);
}

Crypto::Bytes Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                     int iterations, std::size_t length) {
  static const char kEmpty = 0;
  if (iterations < 1 || length == 0 || length > INT_MAX || passPhrase.size() > INT_MAX || salt.size() > INT_MAX) {
    return {};
  }
  Bytes output(length);
  const char* pass = passPhrase.empty() ? &kEmpty : reinterpret_cast<const char*>(passPhrase.data());
  const unsigned char* saltBytes = salt.empty() ? reinterpret_cast<const unsigned char*>(&kEmpty) : salt.data();
  if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(passPhrase.size()), saltBytes, static_cast<int>(salt.size()),
                             iterations, static_cast<int>(length), output.data()) != 1) {
    return {};
  }
  return output;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
  // A chunk of whole 3-byte groups keeps every call's length well inside an int.
  constexpr std::size_t kChunk = 3 * 4096;
  std::string text;
  text.reserve((data.size() + 2) / 3 * 4);
  unsigned char encoded[kChunk / 3 * 4 + 1];
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    const std::size_t count = std::min(kChunk, data.size() - at);
    const int written = EVP_EncodeBlock(encoded, data.data() + at, static_cast<int>(count));
    text.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
  }
  return text;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
  const std::optional<std::size_t> padding = CanonicalBase64Padding(text);
  if (!padding) return std::nullopt;
  constexpr std::size_t kChunk = 4 * 4096;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned char decoded[kChunk / 4 * 3];
  for (std::size_t at = 0; at < text.size(); at += kChunk) {
    const std::size_t count = std::min(kChunk, text.size() - at);
    const int written =
        EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(count));
    if (written < 0) return std::nullopt;
    bytes.insert(bytes.end(), decoded, decoded + written);
  }
  // EVP_DecodeBlock writes the padded positions as zero bytes.
  bytes.resize(bytes.size() - *padding);
  return bytes;
}

}  // namespace engine
