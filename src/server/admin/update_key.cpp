/*
 * Makes, stores and uses the Ed25519 update key with OpenSSL. GenerateUpdateKey checks the world,
 * refuses an existing public key and a key file inside the world, and then makes the pair. It
 * writes the private PEM as a new owner-only file and then the public PEM into the world by
 * rename. SignProgramUpdate and UpdateKeyPublicHalf read the private PEM back through
 * ReadPrivateKey, which accepts only Ed25519 keys. Keys, BIOs and contexts are held in unique_ptrs
 * with their OpenSSL free functions, so every throw releases them.
 */
#include "server/admin/update_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "core/update/update_signature.h"

namespace zunar::server {

namespace fs = std::filesystem;

namespace {

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using Bio = std::unique_ptr<BIO, int (*)(BIO*)>;

// A length of zero or less gives an empty string without touching `data`.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

std::string PublicPem(EVP_PKEY* key) {
  Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) throw std::runtime_error("cannot write the public key");
  return BioText(bio.get());
}

Key ReadPrivateKey(const fs::path& keyFile) {
  std::ifstream in(keyFile, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the update key " + keyFile.string());
  // The whole file is read into `pem`. The memory BIO reads from that string, which is declared
  // first and so outlives the BIO.
  const std::string pem((std::istreambuf_iterator<char>(in)), {});
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  // Any other key type is refused, so every signature made below is an Ed25519 one that fits the
  // 64-byte buffer.
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
    throw std::runtime_error(keyFile.string() + " is not an Ed25519 private key (made by `zunar-server keygen`)");
  return key;
}

// Written beside and renamed into place.
void WriteFileAtomically(const fs::path& path, const std::string& text, fs::perms perms) {
  fs::path partial = path;
  partial += ".part";
  // A part file left by an earlier failed run is removed, so the new text starts from an empty
  // file.
  fs::remove(partial);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  // Permissions are set before the rename, so the final name never carries other permissions. The
  // rename then replaces `path` in one step.
  fs::permissions(partial, perms, fs::perm_options::replace);
  fs::rename(partial, path);
}

// A new file with exactly `mode`, never through a link: whatever stood at `path` is removed first.
void WriteNewFile(const fs::path& path, const std::string& text, mode_t mode) {
  std::error_code ec;
  fs::remove(path, ec);
  // O_EXCL together with O_NOFOLLOW fails rather than write through a link, or over a file that
  // appeared between the remove and the open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  // fchmod gives exactly `mode`, which the umask may have narrowed at open. The && chain stops at
  // the first failure, and a short write counts as a failure.
  const bool written = ::fchmod(fd, mode) == 0 &&
                       ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    // The half-written file is removed, so no partial key is left behind.
    fs::remove(path, ec);
    throw std::runtime_error("cannot write " + path.string());
  }
}

// True when `inner` is `outer` or lies below it (both resolved as far as they exist).
bool Inside(const fs::path& inner, const fs::path& outer) {
  // Both paths are made absolute and resolved, so a relative path with ".." or a linked folder is
  // compared by where it leads.
  const fs::path a = fs::weakly_canonical(fs::absolute(inner));
  const fs::path b = fs::weakly_canonical(fs::absolute(outer));
  auto ai = a.begin();
  // Each component of `outer` must match the next one of `inner`. With outer /srv/w, inner
  // /srv/w/k is inside, while inner /srv/wx fails because "wx" differs from "w".
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // the trailing separator of a folder
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

}  // namespace

int KeygenCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 4) {
    err << "usage: zunar-server keygen DIR KEYFILE\n";
    return 2;
  }
  try {
    // With argc 4, argv[2] is DIR and argv[3] is KEYFILE.
    GenerateUpdateKey(argv[2], argv[3], out);
  } catch (const std::exception& e) {
    err << "zunar-server keygen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

void GenerateUpdateKey(const fs::path& worldDir, const fs::path& keyFile, std::ostream& log) {
  if (!fs::exists(worldDir / "world.db3"))
    throw std::runtime_error(worldDir.string() + " holds no world (run `zunar-server init`)");
  const fs::path publicFile = worldDir / kWorldUpdateKeyFile;
  if (fs::exists(publicFile))
    throw std::runtime_error(worldDir.string() + " has an update key already (" + publicFile.string() +
                             "); its clients accept only programs signed with its private half");
  // Checked before any key is made, so a refused call creates nothing.
  if (Inside(keyFile, worldDir))
    throw std::runtime_error("the private key must be kept outside the world, not in " + keyFile.string());

  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                            &EVP_PKEY_CTX_free);
  EVP_PKEY* made = nullptr;
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &made) != 1)
    throw std::runtime_error("cannot make an Ed25519 key");
  Key key(made, &EVP_PKEY_free);

  Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw std::runtime_error("cannot write the private key");
  const std::string privatePem = BioText(bio.get());
  // Owner-only from its first byte, never over an existing key.
  if (fs::exists(fs::symlink_status(keyFile)))
    throw std::runtime_error(keyFile.string() + " exists; an update key is never overwritten");
  WriteNewFile(keyFile, privatePem, 0600);
  // The public half is written only after the private half is on disk. If WriteNewFile throws, the
  // world gets no public key whose private half was never stored.
  WriteFileAtomically(publicFile, PublicPem(key.get()),
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  log << "update key made: private key " << keyFile.string() << " (keep it safe and outside the world), "
      << "public key " << publicFile.string() << "\n"
      << "Clients installed from now on accept only signed programs: publish with "
         "`zunar-server publish-program " << worldDir.string() << " PROGRAM --key " << keyFile.string() << "`\n";
}

std::optional<std::string> WorldUpdateKey(const fs::path& worldDir) {
  std::ifstream in(worldDir / kWorldUpdateKeyFile, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string UpdateKeyPublicHalf(const fs::path& keyFile) { return PublicPem(ReadPrivateKey(keyFile).get()); }

// Signs the text that UpdateSignedText builds from `version` and `sha256Hex`. `length` starts at
// the buffer size and comes back as the signature's real size, which is then base64-encoded.
std::string SignProgramUpdate(const fs::path& keyFile, const std::string& version, const std::string& sha256Hex) {
  Key key = ReadPrivateKey(keyFile);
  const std::string text = update::UpdateSignedText(version, sha256Hex);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char signature[64];
  std::size_t length = sizeof signature;
  // The digest argument is null because Ed25519 signs in one shot with EVP_DigestSign and takes no
  // separate digest.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size()) != 1)
    throw std::runtime_error("cannot sign with " + keyFile.string());
  return update::Base64Encode(std::string(reinterpret_cast<const char*>(signature), length));
}

void WriteClientUpdateKey(const fs::path& worldDir, const fs::path& clientDir) {
  const std::optional<std::string> key = WorldUpdateKey(worldDir);
  // A world without a key gives its clients no key file, and no error.
  if (!key) return;
  // Readable by all but writable only by its owner. WriteNewFile removes whatever stood at that
  // path first.
  WriteNewFile(clientDir / update::kUpdateKeyFile, *key, 0644);
}

}  // namespace zunar::server
