// Runs a command again and again and prints how long a run takes:
//
//   bench-time-runs RUNS -- PROGRAM ARGS...
//
// Prints one line: median_ms=... min_ms=... mean_ms=... cpu_ms=... max_rss_kb=...
// (wall times per run on the monotonic clock; cpu_ms is the mean processor
// time of a run, user and system; max_rss_kb the largest peak memory of a
// run). The command's own output is discarded. Exits 1 when a run fails.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Seconds on the monotonic clock.
double MonotonicS()
{
	timespec now = {};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds of a rusage time.
double Seconds(const timeval& t)
{
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

// Spawns the command RUNS times, its output to /dev/null, and prints the figures of the runs taken together.
int main(int argc, char** argv)
{
	if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
		std::fprintf(stderr, "usage: bench-time-runs RUNS -- PROGRAM ARGS...\n");
		return 2;
	}
	const int runs = std::max(1, std::atoi(argv[1]));
	char** command = argv + 3;

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

	std::vector<double> wall_ms;
	double cpu_s = 0;
	long max_rss_kb = 0;
	for (int i = 0; i < runs; ++i) {
		pid_t pid = 0;
		const double start = MonotonicS();
		if (posix_spawn(&pid, command[0], &actions, nullptr, command, environ) != 0) {
			std::fprintf(stderr, "bench-time-runs: cannot start %s\n", command[0]);
			return 1;
		}
		int status = 0;
		rusage usage = {};
		wait4(pid, &status, 0, &usage);
		wall_ms.push_back((MonotonicS() - start) * 1000.0);
		cpu_s += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
		max_rss_kb = std::max(max_rss_kb, usage.ru_maxrss);
		if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
			std::fprintf(stderr, "bench-time-runs: %s ended with status %d\n", command[0],
			             WIFEXITED(status) ? WEXITSTATUS(status) : -1);
			return 1;
		}
	}
	posix_spawn_file_actions_destroy(&actions);

	std::vector<double> sorted = wall_ms;
	std::sort(sorted.begin(), sorted.end());
	const size_t n = sorted.size();
	const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
	double sum = 0;
	for (const double ms : wall_ms) {
		sum += ms;
	}
	std::printf("median_ms=%.3f min_ms=%.3f mean_ms=%.3f cpu_ms=%.3f max_rss_kb=%ld\n", median, sorted.front(),
	            sum / static_cast<double>(n), cpu_s * 1000.0 / runs, max_rss_kb);
	return 0;
}
