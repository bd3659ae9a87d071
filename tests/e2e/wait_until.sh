# wait_until COMMAND [ARG...]: true once the command is, polled for up to
# 10 s. Sourced by the end-to-end scripts that wait for a terminal.
wait_until() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
