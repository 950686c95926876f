// Files of the user content: the data folder, whole-file reading and atomic replacement.
#include "persistence/arquivos.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace trelix {

namespace fs = std::filesystem;

namespace {

// Throws with the errno left by the call that just failed, so it must come right after that call,
// or right after errno is set by hand as for ENOTDIR. The message is the operation followed by the
// path.
[[noreturn]] void FalhaDoSistema(const std::string& oque, const fs::path& caminho) {
  throw std::system_error(errno, std::generic_category(), oque + " " + caminho.string());
}

// Closes a descriptor on every path out.
struct Descritor {
  int fd = -1;
  ~Descritor() {
    if (fd >= 0) ::close(fd);
  }
};

// Creates each prefix of the path in turn, so missing parents are made too. An existing folder is
// accepted and keeps its own mode. A plain file of that name also gives EEXIST, which is why the
// stat check below confirms the full path is a folder.
void CriaPastaPrivada(const fs::path& pasta) {
  fs::path atual;
  for (const fs::path& parte : pasta) {
    if (parte.empty()) continue;
    atual /= parte;
    if (::mkdir(atual.c_str(), 0700) != 0 && errno != EEXIST) FalhaDoSistema("mkdir", atual);
  }
  struct stat st {};
  if (::stat(pasta.c_str(), &st) != 0) FalhaDoSistema("stat", pasta);
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    FalhaDoSistema("pasta de dados", pasta);
  }
}

// HOME is used when it is set, non-empty and absolute; otherwise the home field of the real user
// id's password entry, if that is non-empty.
fs::path PastaPessoal() {
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
    return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* res = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &res) == 0 && res && res->pw_dir &&
      *res->pw_dir)
    return res->pw_dir;
  throw std::runtime_error("pasta pessoal desconhecida");
}

}  // namespace

fs::path PastaDeDados(const fs::path& base) {
  fs::path pasta = base / std::string(kSubpastaDeDados);
  CriaPastaPrivada(pasta);
  // Appending an empty part leaves a trailing separator, e.g. ".../share/Trelix14/".
  return pasta / "";
}

fs::path PastaDeDados() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return PastaDeDados(fs::path(xdg));
  return PastaDeDados(PastaPessoal() / ".local" / "share");
}

void EscreveArquivoAtomicamente(const fs::path& arquivo, std::string_view conteudo) {
  // The temporary file sits beside the target so the rename stays within one file system. mkstemp
  // replaces the six X in modelo in place, so modelo then holds the real hidden name.
  const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
  std::string modelo = (pasta / ("." + arquivo.filename().string() + ".XXXXXX")).string();
  Descritor d;
  d.fd = ::mkstemp(modelo.data());
  if (d.fd < 0) FalhaDoSistema("mkstemp", modelo);
  const fs::path temporario = modelo;

  // From here on, any failure removes the temporary file and leaves the old one in place.
  try {
    const char* p = conteudo.data();
    std::size_t falta = conteudo.size();
    // write may accept fewer bytes than asked; the loop resumes after those bytes and retries on
    // EINTR.
    while (falta > 0) {
      const ssize_t n = ::write(d.fd, p, falta);
      if (n < 0) {
        if (errno == EINTR) continue;
        FalhaDoSistema("write", temporario);
      }
      p += n;
      falta -= static_cast<std::size_t>(n);
    }
    if (::fsync(d.fd) != 0) FalhaDoSistema("fsync", temporario);
    // The descriptor is released before close, so the destructor cannot close it a second time
    // whether close succeeds or fails.
    const int fd = d.fd;
    d.fd = -1;
    if (::close(fd) != 0) FalhaDoSistema("close", temporario);
    if (::rename(temporario.c_str(), arquivo.c_str()) != 0) FalhaDoSistema("rename", arquivo);
  } catch (...) {
    // unlink may overwrite errno, so it is restored before the rethrow.
    const int erro = errno;
    ::unlink(temporario.c_str());
    errno = erro;
    throw;
  }

  // Makes the rename itself durable; the new file is already in place if this fails.
  Descritor dir;
  dir.fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd >= 0) ::fsync(dir.fd);
}

std::optional<std::string> LeArquivo(const fs::path& arquivo, std::size_t limite) {
  Descritor d;
  d.fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
  if (d.fd < 0) {
    // Only a missing file gives nullopt; any other open error throws.
    if (errno == ENOENT) return std::nullopt;
    FalhaDoSistema("open", arquivo);
  }
  std::string texto;
  char buf[65536];
  // Reading stops once more than limite bytes are in, but one read can overshoot by up to a full
  // buffer. With limite 10 and a 20-byte file the text is cut to 11 bytes, and the caller sees
  // size > limite.
  while (texto.size() <= limite) {
    const ssize_t n = ::read(d.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      FalhaDoSistema("read", arquivo);
    }
    if (n == 0) break;
    texto.append(buf, static_cast<std::size_t>(n));
  }
  if (texto.size() > limite + 1) texto.resize(limite + 1);
  return texto;
}

}  // namespace trelix
