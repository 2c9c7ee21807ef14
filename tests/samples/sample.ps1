# Sample: a PowerShell function with here-strings and block comments.
<#
.SYNOPSIS
    Greets someone; "quotes" inside.
#>
function Get-Greeting {
    param([string]$Name = "world", [int]$Times = 0x2)

    $text = "Hello, $Name!`n # not a comment"
    $raw = 'single $notvar'
    $path = "in $(Join-Path $HOME "docs") ""now"""
    $block = @"
Here-string with 'apostrophes' and $Name
"@
    $forEachCount = 1.5e3 # keyword prefix: forEachCount
    if ($Times -gt 1 -and $Name -ne "") {
        Write-Output ($text * $Times) $raw $block $forEachCount
    }
}

Get-Greeting -Name 'you'
