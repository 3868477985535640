#!/usr/bin/env python3
"""Writes the download benchmark's payloads into a folder:
   big.bin      500 MB of incompressible bytes (a single-file build)
   build.zip    a 2 000-file game build of about 200 MB: half incompressible, half text-like, Deflate
   tiny.zip     a 10 000-file build of small files (scripts, configs, icons: 100 bytes to 4 KB), Deflate
"""
import os
import random
import sys
import zipfile

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
rng = random.Random(7)

big = os.path.join(folder, "big.bin")
if not os.path.exists(big):
    with open(big, "wb") as out:
        for _ in range(500):
            out.write(rng.randbytes(1_000_000))

words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(300)]

archive = os.path.join(folder, "build.zip")
if not os.path.exists(archive):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as zf:
        for i in range(2000):
            name = f"Game/data/{i // 100:02d}/asset-{i:04d}.{'pak' if i % 2 else 'txt'}"
            if i % 2:
                content = rng.randbytes(140_000)
            else:
                content = b" ".join(rng.choices(words, k=30_000))
            zf.writestr(name, content)
        info = zipfile.ZipInfo("Game/run")
        info.external_attr = 0o100755 << 16
        zf.writestr(info, b"#!/bin/sh\nexit 0\n")

tiny = os.path.join(folder, "tiny.zip")
if not os.path.exists(tiny):
    with zipfile.ZipFile(tiny, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as zf:
        for i in range(10_000):
            name = f"Game/scripts/{i // 500:02d}/{i // 50 % 10}/file-{i:05d}.{'lua' if i % 3 else 'png'}"
            size = rng.randint(100, 4000)
            content = rng.randbytes(size) if i % 3 == 0 else b" ".join(rng.choices(words, k=size // 6))
            zf.writestr(name, content)
        info = zipfile.ZipInfo("Game/run")
        info.external_attr = 0o100755 << 16
        zf.writestr(info, b"#!/bin/sh\nexit 0\n")
