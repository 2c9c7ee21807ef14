#!/usr/bin/osascript
-- Archive the Downloads folder: files older than a week go into a dated folder.
# A hash comment works too, and "quotes" in comments are text.

(* Block comments (* nest *) in AppleScript,
   so this line is still a comment. *)

property archiveName : "Archive"
property maxAgeDays : 7
property dryRun : false
property sizeLimit : 1.5E+9

on run argv
	set |target folder| to (path to downloads folder) as text
	set settings to {name:archiveName, days:maxAgeDays, limit:sizeLimit}
	set moved to archiveOldFiles(|target folder|, days of settings)
	if moved is 0 then
		display notification "Nothing to archive" with title "Archive"
	else
		display dialog "Moved " & moved & " item(s) to \"" & archiveName & "\"" ¬
			buttons {"OK"} default button 1 with icon note giving up after 10
	end if
	return moved
end run

-- theEnd and settings are names, not keywords.
on archiveOldFiles(folderPath, ageDays)
	set theEnd to (current date) - (ageDays * days)
	set movedCount to 0
	tell application "Finder"
		set sourceFolder to folder folderPath
		set destName to archiveName & " " & my dateStamp(current date)
		if not (exists folder destName of sourceFolder) then
			make new folder at sourceFolder with properties {name:destName}
		end if
		set oldItems to every file of sourceFolder whose modification date < theEnd
		repeat with anItem in oldItems
			if not dryRun then move anItem to folder destName of sourceFolder
			set movedCount to movedCount + 1
		end repeat
	end tell
	return movedCount
end archiveOldFiles

on dateStamp(d)
	set {year:y, month:m, day:dd} to d
	set mm to text -2 thru -1 of ("0" & ((m as integer) as text))
	set dd to text -2 thru -1 of ("0" & dd)
	return (y as text) & "-" & mm & "-" & dd
end dateStamp

on shellQuoted(p)
	-- quoted form keeps spaces safe; the tab\there is an escape in the string.
	set cmd to "ls -l " & quoted form of POSIX path of p & " | head -n 3\t# not a comment"
	try
		return do shell script cmd
	on error errMsg number errNum
		log "failed (" & errNum & "): " & errMsg
		return missing value
	end try
end shellQuoted

on splitText(theText, theDelimiter)
	set oldDelimiters to AppleScript's text item delimiters
	set AppleScript's text item delimiters to theDelimiter
	set theItems to every text item of theText
	set AppleScript's text item delimiters to oldDelimiters
	considering case
		if theText ≠ "" and (count of theItems) ≥ 2 then return theItems
	end considering
	return {theText}
end splitText
