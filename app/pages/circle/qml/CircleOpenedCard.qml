// The card a phone browser's feed opened its post from, handed to the page that grows out of it.
pragma Singleton
import QtQuick

QtObject {
    property Item card: null
    // The card once, for the page that opens next.
    function take() {
        const c = card
        card = null
        return c
    }
}
