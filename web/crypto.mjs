// The cryptography the game's store and its daily board use, from the audited noble
// libraries, handed to the game's module as globalThis.numriseCrypto before it starts. The
// build bundles what these imports reach, and nothing else of the libraries.
import { md5, sha1 } from '@noble/hashes/legacy.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { pbkdf2 } from '@noble/hashes/pbkdf2.js';
import { cbc } from '@noble/ciphers/aes.js';

globalThis.numriseCrypto = { md5, sha1, sha256, pbkdf2, cbc };
