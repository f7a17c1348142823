#!/usr/bin/env python3
"""tools/check-layers passes this tree and refuses each kind of leak, one probe file at a time,
in a copy of the tree (CMakeLists.txt, src/, app/, tests/)."""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check-layers"

# (probe file, its includes, what the refusal must say)
PROBES = [
    ("src/game/flow/Probe.cpp", '#include "platform/render/gl/gl.h"', "internal to sp_render"),
    ("src/game/promotion/Probe.cpp", '#include "platform/net/curl_library.h"', "internal to sp_net"),
    ("src/scenes/probe.cpp", '#include "platform/media/ffmpeg_library.h"', "internal to sp_media"),
    ("src/game/flow/Probe.cpp", "#include <SDL2/SDL.h>", "linking SDL2::SDL2"),
    ("src/game/flow/Probe.cpp", "#include <SDL.h>", "linking SDL2::SDL2"),
    ("src/game/ads/Probe.cpp", "#include <SDL2/SDL_mixer.h>", "linking sdl_mixer_headers"),
    ("src/game/promotion/Probe.cpp", "#include <nlohmann/json.hpp>", "linking nlohmann_json::nlohmann_json"),
    ("src/game/gameplay/Probe.cpp", "#include <GLES3/gl3.h>", "linking gl_api"),
    ("src/autopilot/probe.cpp", "#include <btBulletDynamicsCommon.h>", "linking bullet_deps"),
    ("src/platform/core/probe.cpp", "#include <sqlite3.h>", "linking SQLite::SQLite3"),
    ("src/platform/physics/probe.cpp", '#include "platform/render/renderer.h"', "does not link sp_render"),
    ("src/game/flow/Probe.cpp", '#include "scenes/scenes.h"', "a layer above it"),
    ("src/game/flow/Probe.cpp", '#include "game/gameplay/GameOver.h"', "in a circle"),
]


def run(root):
    done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        tree = Path(tmp)
        shutil.copy(ROOT / "CMakeLists.txt", tree)
        for d in ("src", "app", "tests"):
            shutil.copytree(ROOT / d, tree / d, ignore=shutil.ignore_patterns("*.png", "*.json", "*.wav", "*.ogg"))
        code, out = run(tree)
        if code != 0:
            failures.append(f"the clean tree is refused:\n{out}")
        for path, include, reason in PROBES:
            probe = tree / path
            probe.write_text(include + "\n")
            code, out = run(tree)
            probe.unlink()
            if code == 0 or path not in out or reason not in out:
                failures.append(f"{path} with {include}: expected a refusal saying '{reason}', got ({code}):\n{out}")
    for f in failures:
        print(f, file=sys.stderr)
    print(f"check-layers: {len(PROBES) - len(failures)} of {len(PROBES)} probes and the clean tree as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
