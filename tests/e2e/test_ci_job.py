#!/usr/bin/env python3
"""The CI job's judge (ci_job.py) judged without Wine: on the readmes' job it
must take, on jobs planted here that break each of its rules, and on runs
made up here."""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ci_job  # noqa: E402

ASSET = f"{ci_job.RELEASES}/3.0-1.15.222/Tessaryn-sim-3.0-1.15.222.zip"


def run_of(steps, failed=False, artifact=None):
    run = ci_job.JobRun()
    run.steps, run.failed, run.artifact = steps, failed, artifact
    return run


class CiJobJudge(unittest.TestCase):
    def setUp(self):
        self.job, problems = ci_job.read_jobs()
        self.assertEqual(problems, [])

    def test_the_readmes_job_is_taken(self):
        self.assertEqual(ci_job.judge_steps(self.job["steps"], ASSET), [])

    def test_each_rule_broken_is_refused(self):
        steps = self.job["steps"]
        environment = next(i for i, step in enumerate(steps) if "msvc-dev-cmd" in str(step.get("uses")))
        compiles = next(i for i, step in enumerate(steps) if "\ncl " in step.get("run", "") or
                        step.get("run", "").startswith("cl "))
        without_environment = [step for i, step in enumerate(steps) if i != environment]
        environment_after = copy.deepcopy(steps)
        environment_after.insert(compiles + 1, environment_after.pop(environment))
        another_asset = copy.deepcopy(steps)
        for step in another_asset:
            if "run" in step:
                step["run"] = step["run"].replace(ASSET, "https://github.com/OWNER/REPO/releases/download/TAG/"
                                                         "Tessaryn-sim-3.0-1.15.222.zip")
        for steps_given, said in ((without_environment, "sets up the compiler's environment before"),
                                  (environment_after, "sets up the compiler's environment before"),
                                  (another_asset, "no step downloads the release asset"),
                                  ([step for step in steps if "run" not in step], "no step runs the compiler cl")):
            with self.subTest(said=said):
                problems = ci_job.judge_steps(steps_given, ASSET)
                self.assertTrue(any(said in problem for problem in problems), problems)

    def test_the_two_readmes_must_hold_one_job(self):
        text = ci_job.job_text(ci_job.WRITTEN_IN["the zip's readme"])
        self.assertIn("tessaryn-sim.exe --plugin build\\MyPlugin.dll --json result.json", text)
        self.assertEqual(ci_job.yaml.safe_load(text)["jobs"]["simulate"], self.job)

    def test_runs_are_judged_by_their_steps_and_artifact(self):
        passed = (run_of([("sim\\tessaryn-sim.exe --plugin x", 0)], artifact="result.json"),
                  {"verdict": "passed", "plugins": [{"file": "MyPlugin.dll", "outcome": "loaded"}]})
        failed = (run_of([("sim\\tessaryn-sim.exe --plugin x", 1)], failed=True, artifact="result.json"),
                  {"verdict": "failed", "plugins": [{"file": "MyPlugin.dll", "outcome": "failed"}]})
        unbuilt = (run_of([("cl /LD MyPlugin.cpp", 2), ("step 5", "skipped"), ("actions/upload-artifact@v4",
                                                                               "no such file")], failed=True), None)
        # A compiler's failure that the job went on past.
        went_on = (run_of([("cl /LD MyPlugin.cpp", 2), ("sim\\tessaryn-sim.exe --plugin x", 49)], failed=True), None)
        good = {"loads": passed, "fails to load": failed, "does not build": unbuilt}
        self.assertEqual(ci_job.judge_runs(good), [])
        for runs, said in (({"loads": failed}, "with a plugin that loads did not pass"),
                           ({"loads": (passed[0], None)}, "did not pass"),
                           ({"fails to load": (failed[0], None)}, "uploaded no result.json"),
                           ({"fails to load": (passed[0], failed[1])},
                            "with a plugin that fails to load did not fail at the simulated game's step"),
                           ({"does not build": passed}, "does not build did not fail at the compiler's step"),
                           ({"does not build": went_on}, "does not build did not fail at the compiler's step")):
            with self.subTest(said=said):
                problems = ci_job.judge_runs(dict(good, **runs))
                self.assertTrue(any(said in problem for problem in problems), problems)


if __name__ == "__main__":
    unittest.main()
