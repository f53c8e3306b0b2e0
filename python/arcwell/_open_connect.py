from __future__ import annotations

import json
from typing import Any, Mapping

from . import _arcwell


def from_open_connect(message: Mapping[str, Any] | str | bytes) -> dict[str, Any]:
    """The keywords of simulate() for an Open Connect v1 shot message (the
    JSON a launch monitor's connector sends a simulator), as a dict or as its
    text: ball_speed, launch, direction, the spin in the form the message
    gives it, and units ("imperial" for "Yards", the default, "metric" for
    "Metres", whose speeds are m/s). The mapping is the library's, the one
    the server uses:

        shot = arcwell.simulate(**arcwell.from_open_connect(message), altitude=5280.0)

    Conditions are not part of the message; add them as keywords, in the
    message's units. Raises arcwell.InvalidInput naming the protocol's key for
    a message that is not a shot, lacks Speed, VLA or spin, or holds a value
    that is not a number.
    """
    if isinstance(message, (str, bytes)):
        try:
            message = json.loads(message)
        except ValueError as error:
            raise _arcwell.InvalidInput(f"the message is not JSON: {error}") from None
        except RecursionError:
            # json's reader recurses once a level: a deep text ends it
            raise _arcwell.InvalidInput("the message is not JSON: nested too deeply") from None
    if not isinstance(message, Mapping):
        raise _arcwell.InvalidInput("the message is not a JSON object")
    ball = message.get("BallData")
    if not isinstance(ball, Mapping):
        raise _arcwell.InvalidInput("the message has no BallData object")
    units = message.get("Units")
    if units is not None and not isinstance(units, str):
        raise _arcwell.InvalidInput(f"Units must be a name, not {units!r}")
    return _arcwell.open_connect_keywords(dict(ball), units or "")
