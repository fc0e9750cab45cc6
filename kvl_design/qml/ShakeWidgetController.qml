// Shakes or stops the ShakeWidget bound to it; does nothing while none is bound.
import QtQml

QtObject {
    property var shakeAction: null
    property var stopAction: null

    function shake() {
        if (shakeAction)
            shakeAction.apply(null, [])
    }
    function stop() {
        if (stopAction)
            stopAction.apply(null, [])
    }
}
