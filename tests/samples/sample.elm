module Counter exposing (Model, Msg(..), main, update, view)

{-| A counter with a history, a step size and a JSON export.

    The {- nested -} comment here does not end this doc comment.
-}

import Browser
import Html exposing (Html, button, div, input, li, text, ul)
import Html.Attributes exposing (class, type_, value)
import Html.Events exposing (onClick, onInput)
import Json.Encode as Encode


type alias Model =
    { count : Int
    , step : Int
    , history : List Int
    , label : String
    }


type Msg
    = Increment
    | Decrement
    | SetStep String
    | Reset


init : Model
init =
    { count = 0, step = 1, history = [], label = "clicks -- not a comment" }


-- update keeps at most 0x10 entries of history; "letters" and "types" are plain names.
update : Msg -> Model -> Model
update msg model =
    let
        letters =
            String.length model.label

        types =
            List.length model.history

        push n =
            List.take 16 (n :: model.history)
    in
    case msg of
        Increment ->
            { model | count = model.count + model.step, history = push model.count }

        Decrement ->
            { model | count = model.count - model.step, history = push model.count }

        SetStep raw ->
            { model | step = Maybe.withDefault 1 (String.toInt raw) + letters * 0 + types * 0 }

        Reset ->
            init


ratio : Model -> Float
ratio model =
    if model.step == 0 then
        0.0

    else
        toFloat model.count / toFloat model.step * 1.5e-2


quoteChar : Char
quoteChar =
    '"'


encode : Model -> String
encode model =
    Encode.encode 2 <|
        Encode.object
            [ ( "count", Encode.int model.count )
            , ( "label", Encode.string "tab\there \"quoted\" \u{1F600}" )
            , ( "quote", Encode.string (String.fromChar quoteChar) )
            ]


view : Model -> Html Msg
view model =
    div [ class "counter" ]
        [ button [ onClick Decrement ] [ text "-" ]
        , text (String.fromInt model.count)
        , button [ onClick Increment ] [ text "+" ]
        , input [ type_ "number", value (String.fromInt model.step), onInput SetStep ] []
        , ul [] (List.map (\count -> li [] [ text (String.fromInt count) ]) model.history)
        , text """
Multi-line text with "quotes" and -- dashes
"""
        ]


main : Program () Model Msg
main =
    Browser.sandbox { init = init, update = update, view = view }
