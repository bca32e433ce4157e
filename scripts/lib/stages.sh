# Sourced by the scripts: one line per stage on the terminal, each stage's
# own output (the installer's, the build's, the tests') in one log file, and
# that log's tail when a stage fails.
stages_log=""

# stages_begin LOG: the log file for this run, emptied.
stages_begin() {
    stages_log="$1"
    mkdir -p "$(dirname "$stages_log")"
    : >"$stages_log"
}

# stage WHAT COMMAND...: runs COMMAND with its output in the log; on failure
# shows the log's tail and ends the script with COMMAND's status.
stage() {
    local what="$1" status=0
    shift
    echo "== $what"
    echo "== $what" >>"$stages_log"
    "$@" >>"$stages_log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAILED: $what (status $status); the last 60 lines of $stages_log:" >&2
        tail -n 60 "$stages_log" >&2
        exit "$status"
    fi
}
