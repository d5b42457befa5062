// One copy into a buffer of a size the compiler knows, of a length known only at run time: built
// with _FORTIFY_SOURCE, it is a call of __memcpy_chk, which stops the program where the length
// passes the buffer. The hardening check looks for that call; the probe itself is never run.
#include <cstring>

int main(int, char** argv) {
  char name[16];
  const std::size_t length = std::strlen(argv[0]);
  std::memcpy(name, argv[0], length);
  return length != 0 ? name[0] : 0;
}
