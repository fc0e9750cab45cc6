// The card a phone browser's feed opened its post from, handed to the page that grows out of it.
pragma Singleton
import QtQuick
import Korvella.Components

QtObject {
    property Item card: null
    // The card once, for the page that opens next.
    function take() {
        const c = card
        card = null
        return c
    }
    // Back into the card the page grew from, when it did; otherwise the page's route goes at once.
    function goBack(page) {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName === "circleContainerPage") { p.close(300); return }
        DialogHost.popRoute(page)
    }
}
