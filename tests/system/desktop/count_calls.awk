# Counts the system calls that a trace of `strace -f -ttt` shows starting
# between two times (seconds since the epoch): all of them, and those that
# wait (sleep until something happens or a timeout passes).
#   awk -v from=T0 -v to=T1 -f count_calls.awk TRACE
# Prints: calls=N waits=N
BEGIN {
	split("poll ppoll select pselect6 epoll_wait epoll_pwait epoll_pwait2 nanosleep clock_nanosleep restart_syscall", names, " ")
	for (i in names) {
		waiting[names[i]] = 1
	}
	calls = 0
	waits = 0
}
# Lines are "PID SECONDS NAME(ARGS...) = RESULT"; a call that another
# thread interrupted goes on in a "<... NAME resumed>" line, not counted.
$2 >= from && $2 <= to && $3 !~ /^</ {
	name = $3
	sub(/\(.*/, "", name)
	calls++
	if (name in waiting || (name == "futex" && $0 ~ /FUTEX_WAIT/)) {
		waits++
	}
}
END {
	printf "calls=%d waits=%d\n", calls, waits
}
