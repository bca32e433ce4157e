"""The GitHub Actions job the modders' readmes give (README.md and the zip's
readme, release/SIM-README.txt), run as written under Wine's cmd: each
`run:` step as GitHub runs a `shell: cmd` step, a batch file of its own whose
exit status is the step's, the steps after a failed one skipped unless
`if: always()`. What a Windows runner has and Wine lacks is stood in for
(tests/e2e/ci/RunnerToolsStandIn.cpp): curl downloads only the release
asset of the zip this build made, at its URL; tar unpacks only that asset;
cl is on PATH only after the compiler's environment step, and "builds" a
plugin of the test's choosing into a folder that must be there."""
import json
import os
import shutil
import sys
import tempfile
import zipfile

import yaml

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import WineGame  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
# Where Tessaryn's releases are published; each asset is under its tag, the
# version and runtime the zips are named for.
RELEASES = "https://github.com/Dovrenhal/Tessaryn/releases/download"
COMPILER_ENVIRONMENT = "ilammy/msvc-dev-cmd@"
WRITTEN_IN = {"README.md": os.path.join(ROOT, "README.md"),
              "the zip's readme": os.path.join(ROOT, "release", "SIM-README.txt")}


def job_text(path):
    """The job's YAML as a readme writes it: README.md's ```yaml block, the
    zip's readme's block indented under "In a CI job"."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".md"):
        return text.split("```yaml\n", 1)[1].split("```", 1)[0] if "```yaml\n" in text else ""
    section = text.split("In a CI job\n-----------\n", 1)[-1]
    lines = section.split("\n")
    start = next((i for i, line in enumerate(lines) if line == "    jobs:"), len(lines))
    block = []
    for line in lines[start:]:
        if line and not line.startswith("    "):
            break
        block.append(line[4:])
    return "\n".join(block).strip("\n") + "\n"


def read_jobs():
    """Each readme's job, parsed as GitHub parses it (None where unreadable), and the problems."""
    jobs, problems = {}, []
    for where, path in WRITTEN_IN.items():
        try:
            jobs[where] = yaml.safe_load(job_text(path))["jobs"]["simulate"]
        except (yaml.YAMLError, KeyError, TypeError) as error:
            problems.append(f"{where} holds no readable job `simulate`: {error}")
    if len(jobs) == 2 and jobs["README.md"] != jobs["the zip's readme"]:
        problems.append("the zip's readme's job differs from README.md's")
    return jobs.get("README.md"), problems


def judge_steps(steps, asset_url):
    """What the job must say before it runs: the compiler's environment is a
    step of its own, before the compiler; the zip comes from ASSET_URL."""
    problems = []
    runs = [step.get("run", "") for step in steps]
    compiles = next((i for i, run in enumerate(runs) if run.lstrip().startswith("cl ") or "\ncl " in run), None)
    environment = next((i for i, step in enumerate(steps) if str(step.get("uses", "")).startswith(
        COMPILER_ENVIRONMENT)), None)
    if compiles is None:
        problems.append("no step runs the compiler cl")
    elif environment is None or environment > compiles:
        problems.append(f"no {COMPILER_ENVIRONMENT} step sets up the compiler's environment before the step that "
                        "runs cl")
    if not any(asset_url in run.split() for run in runs):
        problems.append(f"no step downloads the release asset {asset_url}")
    return problems


def cmd_path(path):
    """A Linux path as a Windows program under Wine names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class JobRun:
    """One run of the job: each step's label and status, whether it failed,
    and the artifact it uploaded (its path inside the workspace, or None)."""

    def __init__(self):
        self.steps, self.failed, self.artifact, self.said = [], False, None, ""


def run_job(game, steps, workspace, tools, env):
    """Runs STEPS in WORKSPACE, as a Windows runner would: TOOLS[name] is the
    folder of the runner's own tools ("runner") and the compiler's ("msvc")."""
    run = JobRun()
    path = [cmd_path(tools["runner"])]
    for number, step in enumerate(steps, 1):
        if run.failed and step.get("if") != "always()":
            run.steps.append((f"step {number}", "skipped"))
            continue
        uses = str(step.get("uses", ""))
        if uses.startswith("actions/checkout@"):
            run.steps.append((uses, 0))  # the workspace holds the repository already
        elif uses.startswith(COMPILER_ENVIRONMENT):
            path.insert(0, cmd_path(tools["msvc"]))
            run.steps.append((uses, 0))
        elif uses.startswith("actions/upload-artifact@"):
            wanted = os.path.join(workspace, str((step.get("with") or {}).get("path", "")))
            run.artifact = wanted if os.path.isfile(wanted) else None
            run.steps.append((uses, 0 if run.artifact else "no such file"))
        elif "run" in step and step.get("shell") == "cmd":
            script = os.path.join(workspace, f"step-{number}.cmd")
            with open(script, "w", newline="\r\n") as f:
                f.write(step["run"])
            # As GitHub starts it, less its CALL: Wine's cmd ends a CALLed
            # batch file with status 1 whatever its last command gave.
            result = game.launch("cmd", ["/D", "/E:ON", "/V:OFF", "/S", "/C", os.path.basename(script)], cwd=workspace,
                                 env=dict(env, WINEPATH=";".join(path)))
            os.remove(script)
            run.said += result.out + result.err
            run.steps.append((step["run"], result.code))
            run.failed = run.failed or result.code != 0
        else:
            run.steps.append((uses or str(step)[:60], "a step this run cannot take"))
            run.failed = True
    return run


def check_ci_job_as_written(build_dir):
    """The readmes' job, run under Wine's cmd with a plugin of the modder's
    that loads, and with one that Windows will not load (it imports a DLL
    that is not there): the first job passes and uploads its result.json,
    the second fails at the simulated game's step and still uploads one
    that tells the plugin's failure; a third, whose
    plugin does not build, fails at the compiler's step."""
    dist = os.path.join(build_dir, "dist")
    name = next(name for name in sorted(os.listdir(dist)) if name.startswith("Tessaryn-sim-"))
    asset_url = f"{RELEASES}/{name[len('Tessaryn-sim-'):-len('.zip')]}/{name}"
    job, problems = read_jobs()
    if job is None:
        return problems
    steps = job.get("steps", [])
    problems += judge_steps(steps, asset_url)
    plugins = os.path.join(build_dir, "sim")
    standin = os.path.join(build_dir, "tests", "e2e", "tessaryn_ci_runner_tools.exe")
    with tempfile.TemporaryDirectory() as folder, WineGame(build_dir) as game, game.screen("2560x1080"):
        tools = {"runner": os.path.join(folder, "runner"), "msvc": os.path.join(folder, "msvc")}
        for where, names in (("runner", ("curl.exe", "tar.exe")), ("msvc", ("cl.exe",))):
            os.makedirs(tools[where])
            for tool in names:
                shutil.copy(standin, os.path.join(tools[where], tool))
        entries = os.path.join(folder, "asset-entries")
        with zipfile.ZipFile(os.path.join(dist, name)) as archive:
            archive.extractall(entries)
        runs = {}
        # The third has no MyPlugin.cpp: the compiler fails, and so does the job, there.
        for plugin, built in (("loads", "TessarynExample.dll"), ("fails to load", "TessarynMissingDependency.dll"),
                              ("does not build", "TessarynExample.dll")):
            workspace = os.path.join(folder, plugin.replace(" ", "-"))
            os.makedirs(os.path.join(workspace, "sfse", "sfse"))
            if plugin != "does not build":
                with open(os.path.join(workspace, "MyPlugin.cpp"), "w") as f:
                    f.write("// the modder's plugin\n")
            env = {"TESSARYN_CI_ASSET_URL": asset_url, "TESSARYN_CI_ASSET_FILE": cmd_path(os.path.join(dist, name)),
                   "TESSARYN_CI_ASSET_ENTRIES": cmd_path(entries),
                   "TESSARYN_CI_BUILT_DLL": cmd_path(os.path.join(plugins, built))}
            run = run_job(game, steps, workspace, tools, env)
            document = None
            if run.artifact:
                with open(run.artifact, encoding="utf-8") as f:
                    document = json.load(f)
            runs[plugin] = (run, document)
    return problems + judge_runs(runs)


def judge_runs(runs):
    """The problems of the three runs: RUNS[case] is (JobRun, its artifact's JSON or None)."""
    problems = []
    run, document = runs["loads"]
    if run.failed or not document or document.get("verdict") != "passed":
        problems.append(f"the job with a plugin that loads did not pass: {run.steps}, verdict "
                        f"{(document or {}).get('verdict')!r}; it said {run.said[-600:]!r}")
    run, document = runs["fails to load"]
    sim_step = next((status for label, status in run.steps if "tessaryn-sim.exe" in label), None)
    if not run.failed or sim_step in (0, None, "skipped"):
        problems.append(f"the job with a plugin that fails to load did not fail at the simulated game's step: "
                        f"{run.steps}")
    plugin = next((p for p in (document or {}).get("plugins", []) if p.get("file") == "MyPlugin.dll"), {})
    if plugin.get("outcome") in (None, "loaded"):
        problems.append(f"the failed job uploaded no result.json that tells the plugin's failure: {plugin}")
    run, _ = runs["does not build"]
    statuses = [status for label, status in run.steps if not label.startswith(("actions/", "ilammy/"))]
    if not run.failed or statuses[:2] != [2, "skipped"]:
        problems.append(f"the job whose plugin does not build did not fail at the compiler's step and skip the "
                        f"simulated game's: {run.steps}")
    return problems
