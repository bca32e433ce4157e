#!/usr/bin/env python3
"""The stages of scripts/run and scripts/test (scripts/lib/stages.sh), judged
on small scripts made here, with a note every second instead of every 30:
one line per stage when it ends, with its time; a line naming a stage that
is still running; the stage's own output in the log only; a failure's status
and the log's tail; nothing of a stage left running after it."""
import os
import subprocess
import tempfile
import unittest

STAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib", "stages.sh")


def run(body, note_seconds=1):
    """BODY run after stages.sh, with a log of its own: (status, out, err, log)."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "build", "script.log")
        script = f'set -euo pipefail\n. "{STAGES}"\nstages_begin "{log}"\n{body}\n'
        # A note left behind would hold the output open: the run would not end.
        result = subprocess.run(["bash", "-c", script], capture_output=True, text=True, timeout=120,
                                env=dict(os.environ, TESSARYN_STAGE_NOTE_SECONDS=str(note_seconds)))
        with open(log) as f:
            return result.returncode, result.stdout, result.stderr, f.read()


class Stages(unittest.TestCase):
    def test_a_quick_stage_is_one_line_with_its_time_and_its_output_in_the_log(self):
        # A quick stage may still cross a second's boundary: its time is 0 or 1 s.
        code, out, err, log = run('stage "saying hello" echo hello-from-the-stage\necho after')
        self.assertEqual((code, err), (0, ""))
        self.assertRegex(out, r"\A== saying hello: [01] s\nafter\n\Z")
        self.assertRegex(log, r"\A== saying hello\nhello-from-the-stage\n== saying hello: [01] s\n\Z")

    def test_a_long_stage_is_named_while_it_runs(self):
        # The times themselves are the machine's: a loaded one wakes the notes late.
        code, out, _, _ = run('stage "building the world" sleep 4')
        lines = out.splitlines()
        self.assertEqual(code, 0)
        self.assertRegex(lines[-1], r"^== building the world: ([4-9]|[1-9][0-9]+) s$")
        self.assertGreaterEqual(len(lines), 2, lines)
        for line in lines[:-1]:
            self.assertRegex(line, r"^   \.\.\. building the world: still running, [1-9][0-9]* s so far$")

    def test_a_failed_stage_ends_the_script_with_its_status_and_the_logs_tail(self):
        code, out, err, _ = run('stage "first" echo the-first-output\n'
                                'stage "breaking" bash -c "echo the-cause; exit 3"\necho never')
        self.assertEqual(code, 3)
        self.assertRegex(out, r"\A== first: [01] s\n== breaking: failed after [01] s\n\Z")
        self.assertTrue(err.startswith("FAILED: breaking (status 3); the last 60 lines of "), err)
        self.assertIn("the-first-output\n", err)
        self.assertTrue(err.endswith("== breaking\nthe-cause\n"), err)

    def test_a_stage_beside_is_timed_when_joined_and_fails_there(self):
        code, out, _, log = run('stage_beside "fuzzing" bash -c "sleep 1.5; echo fuzz-output"\n'
                                'stage "meanwhile" true\nstage_joined')
        lines = out.splitlines()
        self.assertEqual(code, 0)
        self.assertEqual(lines[0], "== fuzzing: started, beside the next stages")
        self.assertRegex(lines[1], r"^== meanwhile: [01] s$")
        self.assertRegex(lines[-1], r"^== fuzzing: [0-9]+ s, beside the stages since$")
        self.assertIn("== fuzzing\nfuzz-output\n", log)
        code, _, err, _ = run('stage_beside "fuzzing" bash -c "echo found-a-crash; exit 5"\nstage_joined\necho never')
        self.assertEqual(code, 5)
        self.assertTrue(err.startswith("FAILED: fuzzing (status 5); the last 60 lines of "), err)
        self.assertIn("found-a-crash", err)

    def test_times_are_in_seconds_then_minutes(self):
        _, out, _, _ = run('for s in 0 59 60 125 3600; do stage_time $s; done')
        self.assertEqual(out.splitlines(), ["0 s", "59 s", "1 min 0 s", "2 min 5 s", "60 min 0 s"])

    def test_no_note_outlives_its_stage(self):
        # With a note due only after the run, the run ends at once all the same.
        code, out, _, _ = run('stage "quick" true', note_seconds=100000)
        self.assertEqual(code, 0)
        self.assertRegex(out, r"\A== quick: [01] s\n\Z")


if __name__ == "__main__":
    unittest.main()
