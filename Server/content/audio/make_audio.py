#!/usr/bin/env python3
"""Writes every clip the game's sound catalogue names, for the stand-in content server.

Run from anywhere: python3 make_audio.py. It needs sox, espeak-ng, oggenc (vorbis-tools) and
lame (Debian packages of those names); the build and the tests need none of them, only the files
this writes, which are committed.

- sounds/<name>: short effects synthesised by sox, one design each in SOUNDS below.
- music/01..03: loops of 38 s or more, each a four-chord progression played as a pad, a bass
  line and an arpeggio, in MUSIC below.
- voices/<language>/ball_1..75: the called ball, "B 12", spoken by espeak-ng in each language the
  game offers (its folder codes in LANGUAGES); voices/<language>/countdown_0..10: the number.

Each clip is written twice, as Ogg Vorbis and as MP3, mono at 22 050 Hz and at low quality (the
client asks for ".mp3" until the first touch in the lobby, then for ".ogg").
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050

# Folder code -> espeak-ng voice. The folder codes are the game's language codes.
LANGUAGES = {"en": "en-us", "fr": "fr-fr", "it": "it", "es": "es", "de": "de", "pt": "pt", "jp": "ja"}
LETTERS = "BINGO"  # fifteen numbers each


def note(name):
    """Frequency of a note name such as "C4", "F#3" or "Bb2"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone, rest = semitone + 1, rest[1:]
    elif rest.startswith("b"):
        semitone, rest = semitone - 1, rest[1:]
    return 440.0 * 2 ** ((semitone + 12 * (int(rest) - 4)) / 12)


def sox(*args):
    subprocess.run(["sox", "-q", *map(str, args)], check=True)


def tone(path, seconds, *voices, gain=-6, fade=None):
    """One tone or a chord: each voice is (wave, frequency or sweep "f1:f2"), mixed to mono."""
    tones = []
    for wave, freq in voices:
        tones += [wave, freq]
    fade = fade or (0.005, min(seconds * 0.6, 0.3))
    chord = path + ".chord.wav"
    sox("-n", "-r", RATE, "-c", len(voices), chord, "synth", seconds, *tones)
    sox(chord, "-c", 1, path, "remix", "-", "fade", "q", fade[0], "-0", fade[1], "gain", "-n", gain)


def sequence(path, parts, gain=-3):
    sox(*parts, path, "gain", "-n", gain)


def notes(path, tmp, names, length, wave="pluck", gain=-3, chord_last=False):
    parts = []
    for i, name in enumerate(names):
        part = os.path.join(tmp, f"{os.path.basename(path)}_{i}.wav")
        if chord_last and i == len(names) - 1:
            tone(part, length * 3, *[(wave, note(n)) for n in name.split("+")], fade=(0.005, length * 2))
        else:
            tone(part, length, (wave, note(name)), fade=(0.003, length * 0.5))
        parts.append(part)
    sequence(path, parts, gain)


def noise(path, seconds, colour, *effects, gain=-8):
    sox("-n", "-r", RATE, "-c", 1, path, "synth", seconds, colour, *effects,
        "fade", "q", 0.05, "-0", seconds * 0.5, "gain", "-n", gain)


def make_sounds(tmp):
    out = {}

    def wav(name):
        out[name] = os.path.join(tmp, name + ".wav")
        return out[name]

    tone(wav("click"), 0.06, ("sine", 1400), fade=(0.002, 0.05))
    tone(wav("tick"), 0.04, ("square", 2200), gain=-14, fade=(0.001, 0.035))
    tone(wav("daub_click"), 0.12, ("sine", "900:500"), ("triangle", "1800:1000"), fade=(0.002, 0.1))
    tone(wav("wrong_daub"), 0.3, ("square", 160), ("square", 170), gain=-12)
    tone(wav("buy_card_click"), 0.12, ("sine", 700), ("sine", 1050), fade=(0.002, 0.1))
    tone(wav("usual_popup_open"), 0.22, ("sine", "420:880"), ("triangle", "840:1760"), gain=-9)
    tone(wav("add_counter"), 0.1, ("sine", "1500:2100"), gain=-8)
    tone(wav("ruby_pick"), 0.35, ("sine", "2000:3200"), ("pluck", 2600), gain=-6)
    tone(wav("bad_bingo"), 0.7, ("sawtooth", "420:140"), ("sawtooth", "428:143"), gain=-10)
    tone(wav("booster_appear"), 0.45, ("sine", "300:1200"), ("triangle", "600:2400"), gain=-7)
    tone(wav("booster_appearoncard"), 0.35, ("sine", "600:1600"), gain=-7)
    tone(wav("booster_charging"), 0.3, ("triangle", "440:660"), gain=-7)
    tone(wav("booster_charging_3"), 0.4, ("triangle", "660:990"), ("sine", "990:1485"), gain=-7)
    notes(wav("booster_ready"), tmp, ["E5", "G5", "B5", "E6"], 0.08)
    notes(wav("bingos_left"), tmp, ["A5", "E5"], 0.12, wave="sine")
    bingos = [["C5", "E5", "G5", "C6+E6+G6"], ["D5", "F#5", "A5", "D6+F#6+A6"], ["E5", "G#5", "B5", "E6+G#6+B6"],
              ["F5", "A5", "C6", "F6+A6+C7"], ["G5", "B5", "D6", "G6+B6+D7"]]
    for i, line in enumerate(bingos, 1):
        notes(wav(f"bingo{i}"), tmp, line, 0.11, chord_last=True)
    notes(wav("levelup"), tmp, ["C5", "E5", "G5", "C6", "E6", "G6+C7+E7"], 0.09, chord_last=True)
    notes(wav("popup_new_level"), tmp, ["G4", "C5", "E5", "G5+C6+E6"], 0.12, chord_last=True)
    notes(wav("rewards_fanfare"), tmp, ["C5", "C5", "C5", "G5", "E5", "C6+E6+G6"], 0.1, wave="square",
          chord_last=True)
    notes(wav("rewards_level_up"), tmp, ["F5", "A5", "C6", "F6+A6+C7"], 0.1, chord_last=True)
    notes(wav("jackpot"), tmp, ["C6", "E6", "G6", "C7", "G6", "E6", "C6", "E6", "G6", "C7+E7+G7"], 0.07,
          chord_last=True)
    noise(wav("applause"), 1.6, "pinknoise", "tremolo", 23, 70, "highpass", 600)
    return out


# name -> (beats a minute, bars repeated, chords of (bass, pad+notes), arpeggio order of chord notes)
MUSIC = {
    "01": (100, 4, [("C2", "C4+E4+G4"), ("G1", "B3+D4+G4"), ("A1", "C4+E4+A4"), ("F1", "C4+F4+A4")],
           [0, 1, 2, 1, 0, 2, 1, 2]),
    "02": (88, 4, [("A1", "A3+C4+E4"), ("F1", "A3+C4+F4"), ("C2", "G3+C4+E4"), ("G1", "G3+B3+D4")],
           [0, 2, 1, 2, 0, 1, 2, 1]),
    "03": (112, 5, [("F1", "F4+A4+C5"), ("D2", "D4+F4+A4"), ("Bb1", "D4+F4+Bb4"), ("C2", "E4+G4+C5")],
           [0, 1, 2, 0, 1, 2, 1, 0]),
}


def make_music(tmp):
    out = {}
    for name, (bpm, repeats, chords, order) in MUSIC.items():
        beat = 60.0 / bpm
        bar = beat * 4
        bars = []
        for i, (bass, pad) in enumerate(chords):
            tones = pad.split("+")
            pad_wav = os.path.join(tmp, f"m{name}_{i}_pad.wav")
            tone(pad_wav, bar, *[("sine", note(n)) for n in tones], gain=-16, fade=(bar * 0.2, bar * 0.2))
            bass_wav = os.path.join(tmp, f"m{name}_{i}_bass.wav")
            notes(bass_wav, tmp, [bass, bass, bass, bass], beat, wave="triangle", gain=-12)
            arp_wav = os.path.join(tmp, f"m{name}_{i}_arp.wav")
            up = [t[:-1] + str(int(t[-1]) + 1) for t in tones]  # an octave above the pad
            notes(arp_wav, tmp, [up[k] for k in order], beat / 2, gain=-10)
            bar_wav = os.path.join(tmp, f"m{name}_{i}.wav")
            sox("-m", pad_wav, bass_wav, arp_wav, bar_wav)
            bars.append(bar_wav)
        out[name] = os.path.join(tmp, f"music_{name}.wav")
        sequence(out[name], bars * repeats, gain=-4)
    return out


def make_voices(tmp, language, voice):
    out = {}

    def speak(name, text):
        raw = os.path.join(tmp, f"{language}_{name}_raw.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", "150", "-w", raw, text], check=True,
                       stderr=subprocess.DEVNULL)
        out[name] = os.path.join(tmp, f"{language}_{name}.wav")
        # Trim the silence espeak leaves around the words.
        sox(raw, "-r", RATE, out[name], "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%",
            "reverse", "gain", "-n", -3)

    for n in range(1, 76):
        speak(f"ball_{n}", f"{LETTERS[(n - 1) // 15]} {n}")
    for n in range(0, 11):
        speak(f"countdown_{n}", str(n))
    return out


def encode(wav, stem):
    base = os.path.join(HERE, stem)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    music = stem.startswith("music/")
    pcm = wav + ".16.wav"
    sox(wav, "-b", 16, "-e", "signed-integer", pcm)
    wav = pcm
    subprocess.run(["oggenc", "-Q", "-q", "0" if music else "-1", "-o", base + ".ogg", wav], check=True)
    # Variable bit rate: at these low rates a constant-rate frame is too small for the Info tag that
    # tells a reader the stream's length and the encoder's delay.
    subprocess.run(["lame", "--quiet", "-m", "m", "--resample", "22.05", "-V", "8" if music else "9", wav,
                    base + ".mp3"], check=True)


def main():
    for tool in ("sox", "espeak-ng", "oggenc", "lame"):
        if not shutil.which(tool):
            sys.exit(f"make_audio.py needs {tool} (apt-get install sox espeak-ng vorbis-tools lame)")
    with tempfile.TemporaryDirectory() as tmp:
        for name, wav in make_sounds(tmp).items():
            encode(wav, f"sounds/{name}")
        for name, wav in make_music(tmp).items():
            encode(wav, f"music/{name}")
        for language, voice in LANGUAGES.items():
            for name, wav in make_voices(tmp, language, voice).items():
                encode(wav, f"voices/{language}/{name}")


if __name__ == "__main__":
    main()
