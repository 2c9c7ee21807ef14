; Sample: a bouncing-ball demo with a high-score file.
; A semicolon starts a comment; "quotes" and 'apostrophes' here are text.

Graphics 640, 480, 32, 2
SetBuffer BackBuffer()
SeedRnd MilliSecs()

Const MAX_BALLS% = 20
Const GRAVITY# = 0.25
Const TITLE$ = "Corner Bounce"
Const MASK = $FF00FF
Const FLAGS = %1010

Type Ball
	Field x#, y#
	Field dx#, dy#
	Field colour%
	Field name$
End Type

Global score% = 0
Global best% = 0
Global lives = 3

; Strings have no escapes: a backslash is a backslash.
Global scoreFile$ = "C:\games\bounce\scores.txt"

Function NewBall.Ball(x#, y#)
	Local b.Ball = New Ball
	b\x = x : b\y = y
	b\dx = Rnd(-3.0, 3.0)
	b\dy = Rnd(-1.5, 0.5)
	b\colour = Rand($404040, $FFFFFF)
	b\name = "ball " + Str(score)
	Return b
End Function

Function UpdateBalls()
	For b.Ball = Each Ball
		b\dy = b\dy + GRAVITY
		b\x = b\x + b\dx
		b\y = b\y + b\dy
		If b\y > 470 Then
			b\y = 470 : b\dy = -b\dy * 0.8
			score = score + 1
		ElseIf b\x < 0 Or b\x > 630
			b\dx = -b\dx
		EndIf
	Next
End Function

Function DrawBalls()
	For b.Ball = Each Ball
		Color (b\colour Shr 16) And 255, (b\colour Shr 8) And 255, b\colour And 255
		Oval b\x, b\y, 10, 10, True
	Next
End Function

Function LoadBest%()
	Local f = ReadFile(scoreFile)
	If f = 0 Then Return 0
	Local value% = ReadInt(f)
	CloseFile f
	Return value
End Function

; Keywords inside longer names stay plain.
Global forward% = 1, endgame = False, newton# = 9.81

best = LoadBest()
For i = 1 To 5
	NewBall(Rand(10, 630), 20)
Next

.mainloop
While Not KeyHit(1)
	Cls
	UpdateBalls()
	DrawBalls()
	Color 255, 255, 255
	Text 10, 10, TITLE + " - score: " + score + " (best " + best + ")"
	If KeyHit(57) Then Gosub addball
	Flip
Wend
End

.addball
	NewBall(MouseX(), MouseY())
	Return
