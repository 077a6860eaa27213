// Starts a program the way a desktop launcher would, after noting the moment
// of the exec: appends "exec NS" (CLOCK_MONOTONIC, nanoseconds) to the file
// named by POMRICK_XLOG, then replaces itself with the program. Everything
// from loading the program and its libraries on counts as its start-up.
//
//   pomrick_exec_stamp PROGRAM [ARGUMENTS...]

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: pomrick_exec_stamp PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const char *path = std::getenv("POMRICK_XLOG");
    if (!path || !*path) {
        std::fputs("pomrick_exec_stamp: POMRICK_XLOG names no file\n", stderr);
        return 2;
    }
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "pomrick_exec_stamp: %s: %s\n", path, std::strerror(errno));
        return 2;
    }
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "exec %lld\n",
                                     static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec);
    if (write(fd, line, std::size_t(length)) != length)
        return 2;
    close(fd);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "pomrick_exec_stamp: %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
