#!/usr/bin/env bash
# Measures the game on this machine and writes docs/performance.md: headless frame cost of each level
# scene with every hunter active, allocations per frame, cold and warm loads, scaling with agents, the
# house rendered on llvmpipe with two threads, launch to first frame and memory. Builds the release preset
# first (HUSH_PERF_SKIP_BUILD=1 skips that). Each figure is the minimum of several repetitions, and CPU
# time is given beside wall time: a shared machine makes wall times noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${HUSH_PERF_SKIP_BUILD:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${HUSH_PERF_BUILD_JOBS:-6}" >/dev/null
fi
export ALSOFT_DRIVERS=null HUSH_ASSETS="$PWD/assets" LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1
run() { if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; else "$@"; fi; }
out="${1:-docs/performance.md}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
reps="${HUSH_PERF_REPETITIONS:-5}"

build/release/bench/game/game_bench --benchmark_repetitions="$reps" --benchmark_min_time=0.3 \
  --benchmark_format=json --benchmark_out="$tmp/game.json" --benchmark_out_format=json >/dev/null
run build/release/bench/render/bench_house_render --benchmark_filter='(House|Village)Frame|TestRoom' \
  --benchmark_repetitions=3 --benchmark_min_time=0.5 --benchmark_out="$tmp/render.json" --benchmark_out_format=json >/dev/null
glrenderer=$(run glxinfo -B 2>/dev/null | sed -n 's/^ *OpenGL renderer string: //p' | head -1 || true)

python3 - "$tmp" "$out" "$reps" "$glrenderer" <<'EOF'
import json, os, platform, re, resource, subprocess, sys, tempfile, time
tmp, out, reps, glrenderer = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

def load(name):
    with open(os.path.join(tmp, name)) as f:
        return json.load(f)["benchmarks"]

def best(benchmarks, prefix):
    """The minimum over repetitions of one benchmark: (real, cpu, counters) in its unit."""
    rows = [b for b in benchmarks if b["run_name"] == prefix and b.get("run_type") == "iteration"]
    if not rows:
        return None
    low = min(rows, key=lambda b: b["real_time"])
    return low["real_time"], min(b["cpu_time"] for b in rows), low, low.get("time_unit", "ns")

game, render = load("game.json"), load("render.json")

def child(args, env_extra=None):
    """Wall seconds, CPU seconds and peak resident MiB of one run of the game binary."""
    env = dict(os.environ, **(env_extra or {}))
    data = tempfile.mkdtemp(prefix="hush-perf-")
    start = time.perf_counter()
    p = subprocess.Popen(args + ["--data-dir", data], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    subprocess.run(["rm", "-rf", data])
    if status != 0:
        raise SystemExit(f"perf-table: {' '.join(args)} failed with status {status}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0

def xargs(args):
    return (["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"] if not os.environ.get("DISPLAY") else []) + args

hush = "build/release/src/main/hush"
launch = {}
for scene in ("game", "game2"):
    headless = [child([hush, "--scene", scene, "--headless", "--frames", "1"]) for _ in range(reps)]
    shot = [child(xargs([hush, "--scene", scene, "--screenshot", os.path.join(tmp, "s.png"), "--frames", "1"]))
            for _ in range(3)]
    long_run = child([hush, "--scene", scene, "--headless", "--frames", "3600"])
    launch[scene] = (min(h[0] for h in headless), min(h[1] for h in headless), min(s[0] for s in shot),
                     max(h[2] for h in headless), long_run[2])

def cpuinfo():
    model = platform.processor() or "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            m = re.search(r"model name\s*:\s*(.*)", f.read())
            model = m.group(1).strip() if m else model
    except OSError:
        pass
    with open("/proc/meminfo") as f:
        mem = int(re.search(r"MemTotal:\s*(\d+)", f.read()).group(1)) / 1024 / 1024
    return model, os.cpu_count(), mem

model, cores, mem = cpuinfo()
load1 = os.getloadavg()[0]

def us(b):
    real, cpu, _, unit = b
    f = {"ns": 1e-3, "us": 1, "ms": 1e3}[unit]
    return real * f, cpu * f

L = []
L.append("# Performance")
L.append("")
L.append("Written by `scripts/perf-table.sh` on " + time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()) + ".")
L.append("")
L.append(f"Machine: {model}, {cores} logical cores, {mem:.0f} GiB RAM, Linux {platform.release()}; "
         f"OpenGL: {glrenderer or 'unknown'} with LP_NUM_THREADS=2. Release build (RelWithDebInfo, gcc).")
L.append("")
L.append(f"The machine was shared while this ran (load average {load1:.1f} at the end), so wall times are noisy: "
         f"every figure is the minimum of {reps} repetitions (3 for the rendered frames), and the CPU time of "
         "this process is given beside it. CPU time is the steadier figure for the headless frame; the rendered "
         "frames use two llvmpipe threads, so for them wall time is the one that matters.")
L.append("")
L.append("## Headless frame (logic, physics, navigation), every hunter active")
L.append("")
L.append("| scene | objects | hunters | wall µs/frame | CPU µs/frame | allocations/frame | frames that allocate, per 1000 |")
L.append("|---|---:|---:|---:|---:|---:|---:|")
for scene in ("game", "game2", "testroom"):
    b = best(game, f"BM_LevelFrame/{scene}")
    if not b:
        continue
    real, cpu = us(b)
    c = b[2]
    L.append(f"| {scene} | {c.get('objects', 0):.0f} | {c.get('hunters', 0):.0f} | {real:.1f} | {cpu:.1f} | "
             f"{c.get('allocsPerFrame', 0):.3f} | {c.get('allocatingFramesPer1000', 0):.1f} |")
L.append("")
L.append("## Growth with walking agents (the house, agents added to its own)")
L.append("")
L.append("| agents | wall µs/frame | CPU µs/frame | allocations/frame |")
L.append("|---:|---:|---:|---:|")
for n in (0, 3, 10, 30):
    b = best(game, f"BM_HouseWithAgents/agents:{n}")
    if b:
        real, cpu = us(b)
        L.append(f"| {n} | {real:.1f} | {cpu:.1f} | {b[2].get('allocsPerFrame', 0):.3f} |")
L.append("")
L.append("## Scene loads")
L.append("")
L.append("Cold: a fresh engine and an empty navmesh cache (the first start). Warm: the scene loaded again (a restart).")
L.append("")
L.append("| scene | cold ms | warm ms |")
L.append("|---|---:|---:|")
for scene in ("game", "game2"):
    cold, warm = best(game, f"BM_LevelLoad/{scene}/warm:0/real_time"), best(game, f"BM_LevelLoad/{scene}/warm:1/real_time")
    if cold and warm:
        L.append(f"| {scene} | {cold[0]:.1f} | {warm[0]:.2f} |")
L.append("")
L.append("## The levels rendered in play (llvmpipe, two threads)")
L.append("")
L.append("| size | render scale | ms/frame (wall) | fps |")
L.append("|---|---:|---:|---:|")
for level, bench in (("house", "BM_HouseFrame"), ("village", "BM_VillageFrame")):
    for w, h in ((1280, 720), (1920, 1080)):
        for scale in (100, 0):  # 0: automatic (on llvmpipe about 960 × 540 pixels drawn)
            b = best(render, f"{bench}/{w}/{h}/{scale}/process_time/real_time")
            if b:
                L.append(f"| {level}, {w} × {h} | {'auto' if scale == 0 else f'{scale} %'} | {b[0]:.2f} | {1000.0 / b[0]:.0f} |")
tr = best(render, "BM_TestRoomToFirstFrame/real_time")
L.append("")
L.append("## Launch and memory")
L.append("")
L.append("The `hush` binary started and ended once per run: launch to the end of the first frame headless, "
         "and to the first rendered frame saved as a screenshot (under a virtual X server); peak resident "
         "memory after one frame and after a minute of play (3600 frames).")
L.append("")
L.append("| scene | headless launch → first frame ms (CPU ms) | rendered launch → first frame ms | peak MiB, 1 frame | peak MiB, 3600 frames |")
L.append("|---|---:|---:|---:|---:|")
for scene, (wall, cpu, shot, rss1, rss2) in launch.items():
    L.append(f"| {scene} | {wall * 1000:.0f} ({cpu * 1000:.0f}) | {shot * 1000:.0f} | {rss1:.0f} | {rss2:.0f} |")
if tr:
    L.append("")
    L.append(f"In process (no start-up of the binary): the test room from load to its first rendered frame, {tr[0]:.0f} ms.")
L.append("")
with open(out, "w") as f:
    f.write("\n".join(L))
print("\n".join(L))
EOF
