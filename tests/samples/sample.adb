-- Sample: an Ada procedure with attributes and character literals.
with Ada.Text_IO; use Ada.Text_IO;

procedure Sample is
   type Index is range 1 .. 16#FF#;
   Items  : array (Index range 1 .. 3) of Character := ('a', 'b', ''');
   Text   : constant String := "It's a ""quoted"" -- not a comment";
   Ratio  : constant Float := 1.5E-3;
   Endless : Natural := Items'Length; -- keyword prefix: Endless
begin
   for I in Items'Range loop
      Put (Items (I));
   end loop;
   Put_Line (Text & Integer'Image (Endless) & Float'Image (Ratio));
end Sample;
