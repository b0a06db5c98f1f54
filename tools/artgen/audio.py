"""Music and sound effects synthesised from note lists: square, triangle and
noise voices with simple envelopes. Music goes through oggenc with a fixed
stream serial so that the same input always gives the same bytes."""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050


def _tone(freq, dur, wave_kind="square", vol=0.3, attack=0.01, release=0.08, duty=0.5):
    n = int(dur * RATE)
    out = [0.0] * n
    if freq <= 0:
        return out
    period = RATE / freq
    for i in range(n):
        ph = (i % period) / period
        if wave_kind == "square":
            v = 1.0 if ph < duty else -1.0
        elif wave_kind == "triangle":
            v = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
        else:
            v = math.sin(2 * math.pi * ph)
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        rem = dur - t
        if rem < release:
            env *= max(0.0, rem / release)
        out[i] = v * vol * env
    return out


def _noise(dur, vol, rnd, decay=20.0):
    n = int(dur * RATE)
    return [(rnd.random() * 2 - 1) * vol * math.exp(-decay * i / RATE) for i in range(n)]


def _mix(buf, part, at):
    start = int(at * RATE)
    if start + len(part) > len(buf):
        buf.extend([0.0] * (start + len(part) - len(buf)))
    for i, v in enumerate(part):
        buf[start + i] += v


def note_freq(semitone_from_a4):
    return 440.0 * 2 ** (semitone_from_a4 / 12)


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max([1e-6] + [abs(v) for v in samples])
    scale = (0.95 / peak if peak > 0.95 else 1.0) * 32767
    data = b"".join(struct.pack("<h", int(v * scale)) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def write_ogg(path, samples, serial):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "m.wav")
        write_wav(wav, samples)
        subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", str(serial), "-o", path, wav], check=True)


# ------------------------------------------------------------------ effects
def sound_effect(name):
    rnd = random.Random(name)
    b = []
    seq = {
        "Ok": [(12, 0.06), (19, 0.12)],
        "Cancel": [(7, 0.06), (0, 0.12)],
        "pop": [(24, 0.04), (31, 0.06)],
        "sparkle": [(27, 0.05), (31, 0.05), (34, 0.05), (39, 0.15)],
        "11_trumpet": [(3, 0.16), (3, 0.08), (3, 0.08), (8, 0.5), (12, 0.25), (15, 0.6)],
        "att_shot": [(24, 0.03), (17, 0.08)],
        "att_drop": [(31, 0.05), (19, 0.12)],
        "att_charm": [(20, 0.08), (24, 0.08), (27, 0.16)],
        "att_volley": [(22, 0.04), (22, 0.04), (22, 0.06)],
        "att_swarm": [(29, 0.03), (26, 0.03), (29, 0.03), (33, 0.08)],
        "att_sparkle": [(31, 0.04), (36, 0.04), (40, 0.12)],
        "att_barrage": [(19, 0.03)] * 6,
        "att_plain": [(14, 0.05), (21, 0.08)],
    }
    if name == "27_drumroll":
        t = 0.0
        while t < 1.6:
            _mix(b, _noise(0.05, 0.5, rnd, decay=60), t)
            t += 0.045
        return b
    if name == "28_rollfinish":
        _mix(b, _tone(note_freq(-21), 0.3, "sine", 0.8, release=0.25), 0)
        _mix(b, _noise(1.2, 0.6, rnd, decay=3), 0)
        return b
    t = 0.0
    wave_kind = "triangle" if name in ("sparkle", "att_charm", "att_sparkle") else "square"
    for semi, dur in seq.get(name, [(12, 0.1)]):
        _mix(b, _tone(note_freq(semi), dur, wave_kind, 0.35, release=min(0.05, dur / 2), duty=0.25), t)
        t += dur
    return b


# -------------------------------------------------------------------- music
MUSIC = {
    # root (semitones from A4), minor?, beats per minute, chords (scale degrees), mood seed
    "stage_share": (-9, False, 132, [0, 5, 3, 4]),
    "stage_pure": (-7, False, 116, [0, 3, 4, 0]),
    "stage_gyaru": (-4, False, 144, [0, 4, 5, 3]),
    "stage_subcul": (-9, True, 138, [0, 5, 6, 4]),
    "stage_boss": (-11, True, 150, [0, 6, 5, 4]),
    "stage_final": (-8, True, 128, [0, 5, 3, 4]),
    "fever": (-5, False, 170, [0, 4, 5, 4]),
    "story_daily": (-7, False, 100, [0, 3, 4, 0]),
    "story_happy": (-4, False, 120, [0, 4, 5, 3]),
    "story_sad": (-9, True, 80, [0, 5, 3, 6]),
    "story_pure": (-5, False, 96, [0, 3, 0, 4]),
    "story_gyaru": (-2, False, 126, [0, 5, 3, 4]),
    "story_subcul": (-10, True, 110, [0, 6, 5, 6]),
    "ending": (-7, False, 90, [0, 5, 3, 4, 0, 3, 4, 0]),
}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


def music(name):
    root, minor, bpm, chords = MUSIC[name]
    scale = MINOR if minor else MAJOR
    rnd = random.Random("music:" + name)
    beat = 60.0 / bpm
    bars = 8 if len(chords) <= 4 else len(chords)
    buf = []
    t = 0.0
    melody_deg = 7
    for bar in range(bars):
        deg = chords[bar % len(chords)]
        chord = [scale[(deg + i) % 7] + 12 * ((deg + i) // 7) for i in (0, 2, 4)]
        # bass: root on each beat
        for bt in range(4):
            _mix(buf, _tone(note_freq(root - 24 + chord[0] + (7 if bt % 2 else 0)), beat * 0.9, "triangle", 0.35), t + bt * beat)
        # pad: the chord, soft
        for semi in chord:
            _mix(buf, _tone(note_freq(root + semi), beat * 4, "sine", 0.08, attack=0.2, release=0.4), t)
        # melody: eighth notes walking the scale, landing on chord tones
        for e in range(8):
            if rnd.random() < 0.2 and e % 2:
                continue
            step = rnd.choice([-2, -1, -1, 0, 1, 1, 2])
            melody_deg = max(3, min(13, melody_deg + step))
            if e == 0:
                melody_deg = deg + 7
            semi = scale[melody_deg % 7] + 12 * (melody_deg // 7)
            dur = beat * (0.5 if rnd.random() < 0.8 else 1.0)
            _mix(buf, _tone(note_freq(root + semi), dur * 0.9, "square", 0.16, duty=0.25), t + e * beat / 2)
        # drums: kick on 1 and 3, hat on eighths
        for e in range(8):
            _mix(buf, _noise(0.04, 0.12, rnd, decay=80), t + e * beat / 2)
        for bt in (0, 2):
            _mix(buf, _tone(note_freq(-33), 0.12, "sine", 0.6, release=0.1), t + bt * beat)
        t += beat * 4
    return buf[: int(t * RATE)]
