# Sourced by the scripts: one line per stage on the terminal, when it ends,
# with the time it took; a line every 30 s (TESSARYN_STAGE_NOTE_SECONDS)
# naming the stage that is still running, so that a slow build on a loaded
# machine is seen to go on; each stage's own output (the installer's, the
# build's, the tests') in one log file, and that log's tail when a stage
# fails.
stages_log=""
stages_note_seconds="${TESSARYN_STAGE_NOTE_SECONDS:-30}"

# stages_begin LOG: the log file for this run, emptied.
stages_begin() {
    stages_log="$1"
    mkdir -p "$(dirname "$stages_log")"
    : >"$stages_log"
}

# stage_time SECONDS: "12 s", "2 min 5 s".
stage_time() {
    if [ "$1" -lt 60 ]; then
        echo "$1 s"
    else
        echo "$(($1 / 60)) min $(($1 % 60)) s"
    fi
}

# stage_notes WHAT START: in the background, a line every note's interval
# naming WHAT and how long it has run since START (seconds since the epoch);
# ends with the script. stage_notes_end ends it.
stage_notes_pid=""
stage_notes() {
    local what="$1" start="$2" script=$$
    (
        # A second at a time, its sleep holding none of the output: what is
        # left of it when it is ended goes within the second. Notes go by
        # the clock, which a loaded machine's late wake-ups do not shift.
        next=$((start + stages_note_seconds))
        while sleep 1 >/dev/null 2>&1; do
            kill -0 "$script" 2>/dev/null || exit 0
            printf -v now '%(%s)T' -1
            [ "$now" -ge "$next" ] || continue
            echo "   ... $what: still running, $(stage_time $((now - start))) so far"
            next=$((now + stages_note_seconds))
        done
    ) &
    stage_notes_pid=$!
}
# Ended by SIGKILL: a subshell that a catchable signal ends runs the script's
# EXIT trap, which would end the stage beside with it.
stage_notes_end() {
    if [ -n "$stage_notes_pid" ]; then
        kill -KILL "$stage_notes_pid" 2>/dev/null || true
        wait "$stage_notes_pid" 2>/dev/null || true
        stage_notes_pid=""
    fi
}

# stage_failed WHAT STATUS START: says so, with the time it ran, shows the
# log's tail, and ends the script with STATUS. The FAILED line keeps its form:
# tools read the stage's name and status from it.
stage_failed() {
    echo "== $1: failed after $(stage_time $(($(date +%s) - $3)))"
    echo "FAILED: $1 (status $2); the last 60 lines of $stages_log:" >&2
    tail -n 60 "$stages_log" >&2
    exit "$2"
}

# stage WHAT COMMAND...: runs COMMAND with its output in the log; on failure
# shows the log's tail and ends the script with COMMAND's status.
stage() {
    local what="$1" status=0 start
    shift
    start=$(date +%s)
    echo "== $what" >>"$stages_log"
    stage_notes "$what" "$start"
    "$@" >>"$stages_log" 2>&1 || status=$?
    stage_notes_end
    [ "$status" -eq 0 ] || stage_failed "$what" "$status" "$start"
    local took
    took="$(stage_time $(($(date +%s) - start)))"
    echo "== $what: $took" >>"$stages_log"
    echo "== $what: $took"
}

# stage_beside WHAT COMMAND...: starts COMMAND in the background, its output
# in a log of its own, while the next stages run; stage_joined waits for it.
stage_beside_pid=""
stage_beside_what=""
stage_beside_start=""
stage_beside() {
    stage_beside_what="$1"
    shift
    stage_beside_start=$(date +%s)
    echo "== $stage_beside_what: started, beside the next stages"
    "$@" >"$stages_log.beside" 2>&1 &
    stage_beside_pid=$!
    # A stage that fails ends the script: the one beside ends with it.
    trap 'if [ -n "$stage_beside_pid" ]; then kill "$stage_beside_pid" 2>/dev/null || true; fi' EXIT
}

# stage_joined: waits for the stage started beside, puts its output into the
# log, and fails as stage does when it failed.
stage_joined() {
    local status=0
    stage_notes "$stage_beside_what" "$stage_beside_start"
    wait "$stage_beside_pid" || status=$?
    stage_notes_end
    stage_beside_pid=""
    {
        echo "== $stage_beside_what"
        cat "$stages_log.beside"
    } >>"$stages_log"
    rm -f "$stages_log.beside"
    [ "$status" -eq 0 ] || stage_failed "$stage_beside_what" "$status" "$stage_beside_start"
    local took
    took="$(stage_time $(($(date +%s) - stage_beside_start))), beside the stages since"
    echo "== $stage_beside_what: $took" >>"$stages_log"
    echo "== $stage_beside_what: $took"
}
