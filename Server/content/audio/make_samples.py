#!/usr/bin/env python3
"""Writes the audio samples of the stand-in content server: short tones as Ogg Vorbis and MP3.

Run from this folder: python3 make_samples.py. It encodes through the system's libsndfile
(ctypes, no other module), so the files are real, decodable clips with the lengths below.
"""
import ctypes
import ctypes.util
import math
import os

SFM_WRITE = 0x20
SF_FORMAT_OGG, SF_FORMAT_VORBIS = 0x200000, 0x0060
SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III = 0x230000, 0x0082
RATE = 22050

# path stem -> (seconds, tone in Hz)
CLIPS = {
    "music/01": (2.0, 330.0),
    "music/02": (1.5, 392.0),
    "music/03": (1.0, 440.0),
    "sounds/click": (0.25, 880.0),
}
# The English voices that call balls 1 to 75 (voices are per language): 0.3 s each, one tone a
# number.
CLIPS.update({f"voices/en/ball_{n}": (0.3, 300.0 + 8.0 * n) for n in range(1, 76)})


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def write(lib, path, fmt, seconds, tone):
    info = SfInfo(0, RATE, 1, fmt, 0, 0)
    handle = lib.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        raise SystemExit(f"{path}: {lib.sf_strerror(None).decode()}")
    count = int(seconds * RATE)
    samples = (ctypes.c_float * count)(*[0.3 * math.sin(2 * math.pi * tone * i / RATE) for i in range(count)])
    lib.sf_writef_float(handle, samples, ctypes.c_int64(count))
    lib.sf_close(handle)


def main():
    lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_strerror.restype = ctypes.c_char_p
    lib.sf_strerror.argtypes = [ctypes.c_void_p]
    lib.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    here = os.path.dirname(os.path.abspath(__file__))
    for stem, (seconds, tone) in CLIPS.items():
        base = os.path.join(here, stem)
        os.makedirs(os.path.dirname(base), exist_ok=True)
        write(lib, base + ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, seconds, tone)
        write(lib, base + ".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, seconds, tone)


if __name__ == "__main__":
    main()
