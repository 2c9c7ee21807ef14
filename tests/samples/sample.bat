@echo off
REM Sample: a batch file with labels and variables.
:: another comment style
setlocal enabledelayedexpansion

set "NAME=%~1"
if "%NAME%"=="" set NAME=world
set /a COUNT=0x10

for %%f in (*.txt) do (
    echo Found %%f & rem trailing remark
    set /a COUNT+=1
)

echo Hello, %NAME%! Count: !COUNT! "quoted :: text"
goto :end
:end
endlocal
