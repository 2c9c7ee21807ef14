{ Sample: a Free Pascal program with directives and both comment styles. }
program Sample;
{$mode objfpc}{$H+}

uses SysUtils;

(* A block comment with 'quotes' *)
const
  Limit = $FF;
  Mask = %1010;
  Newline = #13#10;

var
  Text: String;
  Ratio: Double;
  Ending: Integer; // keyword prefix: Ending

begin
  Text := 'It''s a string { not a comment }';
  Ratio := 1.5E-3;
  Ending := Length(Text);
  WriteLn(Text, Limit, Mask, Newline, Ratio:0:4, Ending);
END.
