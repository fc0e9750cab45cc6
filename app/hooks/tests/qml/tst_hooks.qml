import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Hooks
import Korvella.HooksTest

KorvellaTestCase {
    id: test
    name: "Hooks"
    when: windowShown

    Component { id: countdownComponent; Countdown { tickInterval: 20 } }
    Component { id: expirationComponent; Expiration {} }
    Component { id: routeOpenedComponent; RouteOpened {} }
    Component { id: routeCoveredComponent; RouteCovered {} }
    Component { id: refreshComponent; RefreshController {} }
    Component { id: keepAwakeComponent; KeepAwake {} }
    Component { id: keysComponent; Item { property alias view: v; property alias form: f; ViewKey { id: v } Form { id: f } } }
    Component { id: observerComponent; ObservableValueChanged {} }
    Component { id: resizeComponent; WindowsResize {} }
    Component { id: noOpComponent; HideStatusBar {} }

    QtObject { id: observed; property int value: 0 }

    function init() {
        HooksTest.setClock(new Date(2030, 0, 1, 12, 0, 0), 0)
    }

    function test_countdownTicksWholeSecondsAndFinishesOnce() {
        const start = HooksTest.now()
        const c = createTemporaryObject(countdownComponent, test, { expireAt: new Date(start.getTime() + 2500) })
        const finished = signalSpy.createObject(test, { target: c, signalName: "finished" })
        compare(c.remaining, 2500)
        HooksTest.advance(1000)
        tryCompare(c, "remaining", 1500, 10000)
        verify(c.running)
        HooksTest.advance(1000)
        tryCompare(c, "remaining", 0, 10000)
        compare(finished.count, 1)
        verify(!c.running)
        wait(100)
        compare(finished.count, 1)
    }

    function test_countdownInThePastIsZeroAndNeverFinishes() {
        const c = createTemporaryObject(countdownComponent, test,
                                        { expireAt: new Date(HooksTest.now().getTime() - 5000) })
        const finished = signalSpy.createObject(test, { target: c, signalName: "finished" })
        compare(c.remaining, 0)
        verify(!c.running)
        wait(100)
        compare(finished.count, 0)
    }

    function test_countdownKeepsItsTimerForAnEqualTime() {
        const at = new Date(HooksTest.now().getTime() + 5000)
        const c = createTemporaryObject(countdownComponent, test, { expireAt: at })
        HooksTest.advance(1000)
        tryCompare(c, "remaining", 4000, 10000)
        c.expireAt = new Date(at.getTime())
        compare(c.remaining, 4000)
        verify(c.running)
        // A different time starts over from now.
        c.expireAt = new Date(at.getTime() + 3000)
        compare(c.remaining, 7000)
    }

    function test_expirationWithoutATimeIsExpiredAndWaitsForNothing() {
        const e = createTemporaryObject(expirationComponent, test)
        verify(e.expired)
        verify(!e.waiting)
    }

    function test_expirationFollowsTheServerClockWhenTheDeviceIsFast() {
        // The device runs 10 minutes ahead of the service.
        HooksTest.setClock(new Date(2030, 0, 1, 12, 10, 0), 10 * 60 * 1000)
        const serverNow = HooksTest.serverNow()
        const at = new Date(serverNow.getTime() + 200)
        const byDevice = createTemporaryObject(expirationComponent, test, { expireAt: at })
        verify(!byDevice.waiting)
        const e = createTemporaryObject(expirationComponent, test, { expireAt: at, useServerTime: true })
        const fired = signalSpy.createObject(test, { target: e, signalName: "expiredNow" })
        verify(e.waiting)
        fired.wait(10000)
        compare(fired.count, 1)
    }

    function test_expirationStartsOverWhenItsKeysChange() {
        const e = createTemporaryObject(expirationComponent, test,
                                        { expireAt: new Date(HooksTest.now().getTime() - 1000), keys: ["a"] })
        verify(!e.waiting)
        e.expireAt = new Date(HooksTest.now().getTime() + 60000)
        verify(!e.waiting)
        e.keys = ["b"]
        verify(e.waiting)
    }

    function test_routeOpenedWaitsForTheFirstRouterChange() {
        HooksTest.go("/dm/42")
        const r = createTemporaryObject(routeOpenedComponent, test,
                                        { predicate: entry => entry.path === "/dm/:channelId" && entry.params.channelId === "42" })
        verify(!r.opened)
        HooksTest.go("/dm/42")
        tryCompare(r, "opened", true, 10000)
        HooksTest.go("/settings")
        tryCompare(r, "opened", false, 10000)
    }

    function test_routeCoveredCallsOnlyForAPagePushedOnTop() {
        HooksTest.go("/")
        const c = createTemporaryObject(routeCoveredComponent, test, { pageKey: HooksTest.topPageKey() })
        const covered = signalSpy.createObject(test, { target: c, signalName: "covered" })
        HooksTest.push("/settings")
        tryCompare(covered, "count", 1, 10000)
        HooksTest.pop()
        wait(50)
        compare(covered.count, 1)
    }

    function test_refreshControllerOutcomes() {
        const rows = [
            { hasError: false, hasMore: false, isLoading: false, load: "noMoreData" },
            { hasError: true, hasMore: true, isLoading: false, load: "failed" },
            { hasError: false, hasMore: true, isLoading: false, load: "success" },
        ]
        for (const row of rows) {
            const r = createTemporaryObject(refreshComponent, test, { isLoading: true, hasError: row.hasError, hasMore: row.hasMore })
            r.beginRefresh()
            verify(r.refreshing)
            compare(r.loadState, "idle")
            r.isLoading = false
            compare(r.loadState, row.load, JSON.stringify(row))
            verify(!r.refreshing)
        }
        const busy = createTemporaryObject(refreshComponent, test, { isLoading: true })
        busy.beginRefresh()
        busy.hasError = true
        verify(busy.refreshing)
        compare(busy.loadState, "idle")
    }

    function test_keepAwakeInhibitsWhileShownAndReleasesWhenGone() {
        verify(HooksTest.busReady())
        const before = HooksTest.inhibits()
        const k = createTemporaryObject(keepAwakeComponent, test)
        tryCompare(k, "inhibiting", true, 10000)
        compare(HooksTest.inhibits(), before + 1)
        compare(HooksTest.activeInhibitions(), 1)
        k.destroy()
        tryVerify(() => HooksTest.activeInhibitions() === 0, 10000)
    }

    function test_keysStayForTheLifeOfTheView() {
        const a = createTemporaryObject(keysComponent, test)
        const b = createTemporaryObject(keysComponent, test)
        verify(a.view.key.length > 0)
        verify(a.view.key !== b.view.key)
        verify(a.form.formKey !== b.form.formKey)
        const first = a.view.key
        compare(a.view.key, first)
        verify(createTemporaryObject(noOpComponent, test) !== null)
    }

    function test_observableValueChangedCallsOnChangeOnly() {
        const o = createTemporaryObject(observerComponent, test, { target: observed, property: "value" })
        const changed = signalSpy.createObject(test, { target: o, signalName: "changed" })
        compare(changed.count, 0)
        observed.value = 5
        compare(changed.count, 1)
        compare(changed.signalArguments[0][0], 5)
        o.destroy()
        wait(0)
        observed.value = 6
        compare(changed.count, 1)
    }

    function test_windowsResizeReportsABurstOnce() {
        const r = createTemporaryObject(resizeComponent, test)
        const resized = signalSpy.createObject(test, { target: r, signalName: "resized" })
        const w = test.Window.window
        verify(w)
        const width = w.width
        w.width = width + 10
        w.width = width + 20
        w.width = width + 30
        tryCompare(resized, "count", 1, 10000)
        wait(250)
        compare(resized.count, 1)
        w.width = width
    }

    Component { id: signalSpy; SignalSpy {} }
}
