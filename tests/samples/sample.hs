{-# LANGUAGE OverloadedStrings #-}
-- Sample: nested comments, primes in names and characters.
module Main where

import Data.List (foldl')

{- outer {- nested -} still comment -}
data Shape = Circle Double | Square Double deriving (Show, Eq)

area :: Shape -> Double
area (Circle r) = pi * r ^ 2
area (Square s) = s * s

main :: IO ()
main = do
  let xs' = [0x1F, 0o17, 1.5e-3]
      c = 'x'
      q = '\''
      dashes = "--not a comment"
      letters = 3 -- keyword prefix: letters
  print (foldl' (+) 0 xs', c, q, dashes, letters, area (Circle 1))
