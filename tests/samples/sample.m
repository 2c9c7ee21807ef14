// Sample: an Objective-C class with properties and blocks.
#import <Foundation/Foundation.h>

@interface Greeter : NSObject
@property (nonatomic, copy) NSString *name;
- (void)greet;
@end

@implementation Greeter
- (void)greet {
    NSString *text = @"Hello, \"world\"\n";
    NSInteger count = 0x2A;
    BOOL selfish = YES; /* keyword prefix: selfish */
    void (^block)(void) = ^{ NSLog(@"%@ %ld %d", text, (long)count, selfish); };
    block();
}
@end
