A literate Haskell module: a word-frequency counter.

Prose lines are commentary. Here's the catch: prose doesn't follow
Haskell's rules, so an apostrophe (don't, it's) or a lone " quote, or
words like where, if and let, or -- dashes, or {- braces -} are all just
text here.

> module Main (main) where
>
> import qualified Data.Map.Strict as Map
> import Data.Char (isAlpha, toLower)
> import Data.List (sortBy)
> import Data.Ord (comparing, Down (..))

The counter folds the words into a map; foldl' is strict, and the prime
in its name is part of the name.

> -- | Count how often each word occurs.
> countWords :: String -> Map.Map String Int
> countWords = foldl' bump Map.empty . words . map normalise
>   where
>     bump m w = Map.insertWith (+) w 1 m
>     normalise c
>       | isAlpha c = toLower c
>       | otherwise = ' '
>
> foldl' :: (b -> a -> b) -> b -> [a] -> b
> foldl' f z []     = z
> foldl' f z (x:xs) = let z' = f z x in z' `seq` foldl' f z' xs

Sorting puts the most frequent words first; ties keep their order.

> topWords :: Int -> Map.Map String Int -> [(String, Int)]
> topWords n = take n . sortBy (comparing (Down . snd)) . Map.toList

Strings and characters in code keep their escapes, and a {- block
comment -} in code is a comment.

> banner :: String
> banner = "Top words:\t\"ranked\"\n"
>
> separator :: Char
> separator = '\''
>
> {- The main program reads standard input
>    and prints the ten most frequent words. -}
> main :: IO ()
> main = do
>   text <- getContents
>   putStr banner
>   mapM_ (\(w, c) -> putStrLn (w ++ [separator] ++ show c)) (topWords 10 (countWords text))

Numbers in prose, like 10 or 0x1F, are prose too; in code they are
numbers:

> limits :: (Int, Double, Int)
> limits = (10, 1.5e-3, 0x1F)

That's all.
