// Sample: multi-line strings, attributes and nested comments.
import Foundation

/* outer /* nested */ still comment */
@available(iOS 13, *)
struct Temperature {
    let celsius: Double
    var fahrenheit: Double { celsius * 9 / 5 + 32 }
}

#if DEBUG
let mode = "debug"
#endif

func describe(_ t: Temperature) -> String {
    let text = """
        It's "\(t.celsius)" degrees
        """
    let big = 1_000_000
    let hex = 0xFF
    let guardRail = 0.5e2 // keyword prefix: guardRail
    return text + "\t\(big) \(hex) \(guardRail)"
}
