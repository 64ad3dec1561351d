// Starts a program and measures it for the start-up benchmark:
//
//   bench-startup-launch [--after-frame SECONDS] -- PROGRAM ARGS...
//
// The program must print "first-frame SECONDS" (monotonic clock) on
// standard error when its first frame is on screen. After the frame the
// program is left alone for --after-frame seconds (default 0.3), then sent
// SIGTERM. Prints one line:
//   startup_ms=... hwm_kb=... max_rss_kb=... cpu_after_frame_s=... cpu_total_s=... exit=...
// where hwm_kb is the program's peak memory (VmHWM) when its first frame is
// on screen, max_rss_kb the peak of the whole run (shutting down included)
// and cpu_after_frame_s the processor time it used while left alone.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Seconds on the monotonic clock.
double MonotonicS()
{
	timespec now = {};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The processor time (user + system) a running process has used, in seconds.
double ProcessCpuS(pid_t pid)
{
	const std::string path = "/proc/" + std::to_string(pid) + "/stat";
	std::FILE* file = std::fopen(path.c_str(), "r");
	if (!file) {
		return -1;
	}
	char buffer[1024] = {};
	const size_t length = std::fread(buffer, 1, sizeof(buffer) - 1, file);
	std::fclose(file);
	buffer[length] = 0;
	// Fields after the command name in parentheses: state is field 3,
	// utime field 14 and stime field 15.
	const char* p = std::strrchr(buffer, ')');
	if (!p) {
		return -1;
	}
	unsigned long utime = 0;
	unsigned long stime = 0;
	if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) {
		return -1;
	}
	return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The peak resident memory (VmHWM) of a running process, in kB; -1 if unknown.
long PeakMemoryKb(pid_t pid)
{
	const std::string path = "/proc/" + std::to_string(pid) + "/status";
	std::FILE* file = std::fopen(path.c_str(), "r");
	if (!file) {
		return -1;
	}
	long kb = -1;
	char line[256] = {};
	while (std::fgets(line, sizeof(line), file)) {
		if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) {
			break;
		}
	}
	std::fclose(file);
	return kb;
}

// Sleeps for that many seconds.
void SleepS(double seconds)
{
	timespec t = {};
	t.tv_sec = static_cast<time_t>(seconds);
	t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
	while (nanosleep(&t, &t) != 0 && errno == EINTR) {
	}
}

// Prints how to call the launcher and returns the usage error code.
int Usage()
{
	std::fprintf(stderr, "usage: bench-startup-launch [--after-frame SECONDS] -- PROGRAM ARGS...\n");
	return 2;
}

}  // namespace

// Forks the program with its standard error on a pipe, times its first frame, measures it left alone, then stops it.
int main(int argc, char** argv)
{
	double after_frame_s = 0.3;
	int first = 1;
	while (first < argc && std::strcmp(argv[first], "--") != 0) {
		if (std::strcmp(argv[first], "--after-frame") == 0 && first + 1 < argc) {
			after_frame_s = std::atof(argv[first + 1]);
			first += 2;
		} else {
			return Usage();
		}
	}
	if (first + 1 >= argc) {
		return Usage();
	}
	char** command = argv + first + 1;

	int pipe_fds[2] = {-1, -1};
	if (pipe(pipe_fds) != 0) {
		std::perror("pipe");
		return 1;
	}
	const double start_s = MonotonicS();
	const pid_t pid = fork();
	if (pid < 0) {
		std::perror("fork");
		return 1;
	}
	if (pid == 0) {
		dup2(pipe_fds[1], STDERR_FILENO);
		close(pipe_fds[0]);
		close(pipe_fds[1]);
		execvp(command[0], command);
		std::perror("exec");
		_exit(127);
	}
	close(pipe_fds[1]);

	// Read the program's standard error until the first-frame line.
	std::FILE* err = fdopen(pipe_fds[0], "r");
	double frame_s = -1;
	char line[512] = {};
	while (frame_s < 0 && std::fgets(line, sizeof(line), err)) {
		double stamp_s = 0;
		if (std::sscanf(line, "first-frame %lf", &stamp_s) == 1) {
			frame_s = stamp_s;
		}
	}
	double cpu_after_s = -1;
	long hwm_kb = -1;
	if (frame_s >= 0) {
		hwm_kb = PeakMemoryKb(pid);
		const double cpu_at_frame_s = ProcessCpuS(pid);
		SleepS(after_frame_s);
		cpu_after_s = ProcessCpuS(pid) - cpu_at_frame_s;
	}
	kill(pid, SIGTERM);
	// Keep draining standard error so that the program never blocks on it.
	while (std::fgets(line, sizeof(line), err)) {
	}
	std::fclose(err);
	int status = 0;
	rusage usage = {};
	wait4(pid, &status, 0, &usage);
	const double cpu_total_s = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
	const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	std::printf("startup_ms=%.1f hwm_kb=%ld max_rss_kb=%ld cpu_after_frame_s=%.3f cpu_total_s=%.3f exit=%d\n",
	            frame_s >= 0 ? (frame_s - start_s) * 1000.0 : -1.0, hwm_kb, usage.ru_maxrss, cpu_after_s, cpu_total_s,
	            exit_code);
	return frame_s >= 0 ? 0 : 1;
}
