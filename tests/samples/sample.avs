# Sample: cleans up a captured video, trims the credits and adds a title.
# A hash starts a comment; "quotes" and 'apostrophes' here are text.
SetMemoryMax(1024)
LoadPlugin("C:\Program Files\AviSynth+\plugins64\ffms2.dll")
Import("helpers.avsi")

/* A block comment over
   several lines, with "quotes" inside. */
[* The other block comment: handy around code that holds /* */ already. *]

global title_colour = $FFD700
global outline = $80000000
source = "capture_2024-03-17.avi"

video = FFVideoSource(source, fpsnum=25, fpsden=1)
audio = FFAudioSource(source)
AudioDub(video, audio)

# Crop the black borders, then resize; a backslash at the start of a
# line continues the previous one.
Crop(8, 4, -8, -4)
\ .Spline36Resize(1280, 720)
LanczosResize(1280, \
    720)

# Trim: the numbers are frame numbers.
Trim(125, 41250) ++ Trim(42000, 0)
FadeIn(25).FadeOut(50)

function ShowTitle(clip c, string text, int "size", float "seconds")
{
    size = Default(size, 48)
    seconds = Default(seconds, 3.5)
    frames = Round(seconds * c.FrameRate)
    return c.Subtitle(text, size=size, text_color=title_colour,
        \ halo_color=outline, first_frame=0, last_frame=frames)
}

function Denoise(clip c, val "strength")
{
    strength = Default(strength, 2)
    return IsInt(strength) ? c.TemporalSoften(strength, 4, 8) : c
}

ShowTitle(last, """Holiday "2024" """, size=64)
Denoise(3)

msg = """A triple-quoted string may hold "quotes"
and run over lines."""
Subtitle(msg, y=Height - 60)

# Colours, hex and scientific numbers.
BlankClip(length=50, width=1280, height=720, color=$202020)
Levels(16, 1.0, 235, 0, 255, coring=false)
Tweak(hue=0.0, sat=1.1, bright=-2.5e0, cont=1.05)

# Keywords inside longer names stay plain.
returned = 1
functional = true
clipboard = "not a clip"

try {
    Eval("Undefined()")
} catch (err_msg) {
    Subtitle("Error: " + err_msg)
}

for (i = 0, 2) {
    last = last.Sharpen(0.1)
}
ConvertToYV12()
