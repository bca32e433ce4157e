"""The pass/fail lines every check program of ours prints: one line a rule,
"ok   " or "FAIL " and what was judged, then what was seen when it failed."""


class Verdicts:
    def __init__(self):
        self.lines = []
        self.failures = []

    def check(self, condition, message, seen=None):
        """Judges one rule; SEEN (text) is shown under a failure."""
        self.lines.append(("ok   " if condition else "FAIL ") + message)
        if not condition:
            self.failures.append(message)
            if seen:
                self.lines.append(seen)
        return condition

    def merge(self, other):
        self.lines += other.lines
        self.failures += other.failures

    def print(self, failures_first=False):
        lines = self.lines
        if failures_first:
            lines = [line for line in lines if not line.startswith("ok   ")] + \
                    [line for line in lines if line.startswith("ok   ")]
        for line in lines:
            print(line)

    def exit_status(self):
        return 1 if self.failures else 0
