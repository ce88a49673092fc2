// The browser's Crypto: MD5, SHA-256, SHA-1 for PBKDF2, and AES-256-CBC from the audited noble
// libraries (@noble/hashes, @noble/ciphers) that the page loads before the game starts,
// Base64 and secure random bytes from the browser itself. The same bytes in give the same bytes out as OpenSSL
// on the desktop, which is what lets a store written by one build be read by the other.
#include "engine/io/Crypto.h"

#include "engine/io/Base64Form.h"

#include <emscripten.h>

#include <climits>

namespace engine {
namespace {

constexpr std::size_t kAesBlock = 16;

EM_JS(int, NobleMd5, (const std::uint8_t* data, int size, std::uint8_t* digest), {
  if (!globalThis.numriseCrypto) return 0;
  HEAPU8.set(numriseCrypto.md5(HEAPU8.slice(data, data + size)), digest);
  return 1;
});

EM_JS(int, NobleSha256, (const std::uint8_t* data, int size, std::uint8_t* digest), {
  if (!globalThis.numriseCrypto) return 0;
  HEAPU8.set(numriseCrypto.sha256(HEAPU8.slice(data, data + size)), digest);
  return 1;
});

// The browser hands out at most 65536 bytes a call.
EM_JS(int, BrowserRandomBytes, (std::uint8_t* output, int size), {
  try {
    for (let at = 0; at < size; at += 65536)
      crypto.getRandomValues(HEAPU8.subarray(output + at, output + Math.min(size, at + 65536)));
    return 1;
  } catch (e) {
    return 0;
  }
});

// Answers the length written to output (input length + one block at most), or -1 when the
// input does not decrypt (bad length or padding) or the library is missing.
EM_JS(int, NobleAesCbc, (const std::uint8_t* input, int size, const std::uint8_t* key, const std::uint8_t* iv,
                         int encrypt, std::uint8_t* output), {
  if (!globalThis.numriseCrypto) return -1;
  try {
    const cipher = numriseCrypto.cbc(HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16));
    const data = HEAPU8.slice(input, input + size);
    const result = encrypt ? cipher.encrypt(data) : cipher.decrypt(data);
    HEAPU8.set(result, output);
    return result.length;
  } catch (e) {
    return -1;
  }
});

EM_JS(int, NoblePbkdf2Sha1, (const std::uint8_t* pass, int passSize, const std::uint8_t* salt, int saltSize,
                             int iterations, std::uint8_t* output, int length), {
  if (!globalThis.numriseCrypto) return 0;
  try {
    const key = numriseCrypto.pbkdf2(numriseCrypto.sha1, HEAPU8.slice(pass, pass + passSize),
                                      HEAPU8.slice(salt, salt + saltSize), {c : iterations, dkLen : length});
    HEAPU8.set(key, output);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, BrowserBase64Encode, (const std::uint8_t* data, int size, char* text), {
  let binary = '';
  for (let at = 0; at < size; at += 0x8000)
    binary += String.fromCharCode.apply(null, HEAPU8.subarray(data + at, data + Math.min(size, at + 0x8000)));
  const encoded = btoa(binary);
  for (let i = 0; i < encoded.length; ++i) HEAPU8[text + i] = encoded.charCodeAt(i);
  return encoded.length;
});

EM_JS(int, BrowserBase64Decode, (const char* text, int size, std::uint8_t* bytes), {
  try {
    const decoded = atob(UTF8ToString(text, size));
    for (let i = 0; i < decoded.length; ++i) HEAPU8[bytes + i] = decoded.charCodeAt(i);
    return decoded.length;
  } catch (e) {
    return -1;
  }
});

int SizeOf(std::span<const std::uint8_t> bytes) { return static_cast<int>(bytes.size()); }

std::optional<Crypto::Bytes> RunCipher(std::span<const std::uint8_t> input, const Crypto::AesKey& key,
                                       const Crypto::AesIv& iv, bool encrypt) {
  if (input.size() > INT_MAX - 2 * kAesBlock) return std::nullopt;
  Crypto::Bytes output(input.size() + kAesBlock);
  const int written = NobleAesCbc(input.data(), SizeOf(input), key.data(), iv.data(), encrypt ? 1 : 0, output.data());
  if (written < 0) return std::nullopt;
  output.resize(static_cast<std::size_t>(written));
  return output;
}

}  // namespace

Crypto::Md5Digest Crypto::Md5(std::span<const std::uint8_t> data) {
  Md5Digest digest{};
  NobleMd5(data.data(), SizeOf(data), digest.data());
  return digest;
}

Crypto::Sha256Digest Crypto::Sha256(std::span<const std::uint8_t> data) {
  Sha256Digest digest{};
  NobleSha256(data.data(), SizeOf(data), digest.data());
  return digest;
}

std::optional<Crypto::Bytes> Crypto::RandomBytes(std::size_t count) {
  if (count > INT_MAX) return std::nullopt;
  Bytes bytes(count);
  if (count > 0 && !BrowserRandomBytes(bytes.data(), static_cast<int>(count))) return std::nullopt;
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
  if (iterations < 1 || length == 0 || length > INT_MAX || passPhrase.size() > INT_MAX || salt.size() > INT_MAX) {
    return {};
  }
  Bytes output(length);
  if (!NoblePbkdf2Sha1(passPhrase.data(), SizeOf(passPhrase), salt.data(), SizeOf(salt), iterations, output.data(),
                       static_cast<int>(length))) {
    return {};
  }
  return output;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
  if (data.size() > INT_MAX / 4 * 3) return {};
  std::string text((data.size() + 2) / 3 * 4, '\0');
  text.resize(static_cast<std::size_t>(BrowserBase64Encode(data.data(), SizeOf(data), text.data())));
  return text;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
  // The browser's decoder is lenient (white space, missing padding), so the canonical
  // form is checked here first, as on the desktop.
  if (text.size() > INT_MAX || !CanonicalBase64Padding(text)) return std::nullopt;
  Bytes bytes(text.size() / 4 * 3);
  const int written = BrowserBase64Decode(text.data(), static_cast<int>(text.size()), bytes.data());
  if (written < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(written));
  return bytes;
}

}  // namespace engine
