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

# stage_beside WHAT COMMAND...: starts COMMAND in the background, its output
# in a log of its own, while the next stages run; stage_joined waits for it.
stage_beside_pid=""
stage_beside_what=""
stage_beside() {
    stage_beside_what="$1"
    shift
    echo "== $stage_beside_what (beside the next stages)"
    "$@" >"$stages_log.beside" 2>&1 &
    stage_beside_pid=$!
    # A stage that fails ends the script: the one beside ends with it.
    trap 'if [ -n "$stage_beside_pid" ]; then kill "$stage_beside_pid" 2>/dev/null || true; fi' EXIT
}

# stage_joined: waits for the stage started beside, puts its output into the
# log, and fails as stage does when it failed.
stage_joined() {
    local status=0
    wait "$stage_beside_pid" || status=$?
    stage_beside_pid=""
    {
        echo "== $stage_beside_what"
        cat "$stages_log.beside"
    } >>"$stages_log"
    rm -f "$stages_log.beside"
    if [ "$status" -ne 0 ]; then
        echo "FAILED: $stage_beside_what (status $status); the last 60 lines of $stages_log:" >&2
        tail -n 60 "$stages_log" >&2
        exit "$status"
    fi
    echo "== $stage_beside_what: done"
}
