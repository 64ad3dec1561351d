#include "platform/standard_streams.h"

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

// On POSIX systems every file and connection takes the lowest free
// descriptor number. On Windows sockets and windows are handles, never the
// C library's descriptor numbers, so nothing can take a standard one's place.
void OpenClosedStandardStreams()
{
#if !defined(_WIN32)
	for (int fd = 0; fd <= 2; ++fd) {
		if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
			continue;
		}
		// The lowest free number is this one: the ones below it are open.
		const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
		if (opened >= 0 && opened != fd) {
			dup2(opened, fd);
			close(opened);
		}
	}
#endif
}
