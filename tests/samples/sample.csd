<CsoundSynthesizer>
<CsOptions>
-odac -d -m0 ; real-time output, no displays
</CsOptions>
<CsInstruments>
; Sample: a plucked melody with a shared reverb.
// A line comment of the other kind: "quotes" here are comment text.
/* A block comment over
   two lines, with ; and "quotes" inside. */

sr = 48000
ksmps = 32
nchnls = 2
0dbfs = 1

#define BASE_FREQ #220#
#include "tables.inc"

giSine ftgen 1, 0, 16384, 10, 1
giSaw  ftgen 2, 0, 16384, 7, 1, 16384, -1
gaRevL init 0
gaRevR init 0

opcode Detune, a, ai
  aIn, iCents xin
  aOut = aIn * ampdb(-3)
  xout aOut
endop

instr 1
  iAmp = p4
  iFreq = cpspch(p5)
  kEnv madsr 0.01, 0.1, 0.6, 0.3
  aSig vco2 iAmp, iFreq * $BASE_FREQ / 220
  aSig moogladder aSig, 2000 + kEnv * 3000, 0.4
  if iFreq > 1000 then
    aSig = aSig * 0.5
  elseif iFreq < 100 then
    aSig = aSig * 1.5
  endif
  aL, aR pan2 aSig * kEnv, 0.5
  outs aL, aR
  gaRevL += aL * 0.3
  gaRevR += aR * 0.3
endin

instr 99
  aL, aR freeverb gaRevL, gaRevR, 0.85, 0.5
  outs aL, aR
  clear gaRevL, gaRevR
endin

instr 100
  SName = "note \"%d\"\n"
  printf_i SName, 1, p1
  prints {{A multi-line string:
it may hold "quotes" and ; semicolons.
}}
  kCount = 0
  while kCount < 4 do
    kCount += 1
  od
endin

; Words that hold keywords stay plain.
instrument_count = 3
endless_loop = 0

</CsInstruments>
<CsScore>
; Score: i statements play notes, f makes tables, t sets the tempo.
t 0 90
i 99 0 12
i 1 0   1 0.3 8.00
i 1 1   1 0.3 8.04
i 1 2   1 0.3 8.07
i 1 3   2 0.4 9.00
i 100 0 1
e
</CsScore>
</CsoundSynthesizer>
