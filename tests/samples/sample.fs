// Sample: records, generics and verbatim strings.
#light
module Demo

(* outer (* nested *) still comment *)
[<Literal>]
let Limit = 0x10

type Box<'T> = { Value: 'T }

let describe (b: Box<'T>) =
    let path = @"C:\temp\new"
    let text = "tab\tend"
    let raw = """He said "hi" """
    let c = 'x'
    let big = 1_000_000L
    let ratio = 1.5e-3
    let ifdef = 1 // keyword prefix: ifdef
    printfn "%A %s %s %s %c %d %f %d" b.Value path text raw c big ratio ifdef
