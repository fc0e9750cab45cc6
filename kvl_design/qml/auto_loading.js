// The tap of a button over a KvlLoadingCore, shared by the two button bases that hold one (AutoLoadingButton and
// KvlButton): each declares the same properties and forwards its functions here with itself and its core. Only the
// functions a caller reaches on the button are declared there: each one is made for every button.
.pragma library

// Shared with callbacks that may outlive the button; `alive` reads undefined once it is gone.
function lifeToken(control, core) {
    if (!control.life)
        control.life = core
    return control.life
}

// What a tap runs now: nothing when disabled, a no-op while busy, else the auto-loading handler.
function tapAction(control, core, report) {
    if (control.disabled)
        return null
    if (control.autoLoading)
        return function() {}
    return function() { run(control, core, report) }
}

function trigger(control, core, report) {
    if (control.disabled)
        return
    if (!control.autoLoading)
        run(control, core, report)
}

// Called by the queued Enter-key walk with the nearest OnEnterKey.
function hookEnterKey(control, core, target) {
    const life = lifeToken(control, core)
    target.enterAction = function() { if (life.alive) control.trigger() }
}

function run(control, core, report) {
    const result = control.handler()
    if (result === undefined || result === null || typeof result !== "object")
        return
    const life = lifeToken(control, core)
    const end = function() { if (life.alive) control.autoLoading = false }
    if (typeof result.then === "function") {
        control.autoLoading = true
        result.then(end, function(error) {
            end()
            report.reportUncaught("tap handler", String(error))
        })
    } else if (result.settled !== undefined && typeof result.settled.connect === "function") {
        if (result.done) {
            if (!result.succeeded)
                report.reportUncaught("tap handler", result.error)
            return
        }
        control.autoLoading = true
        result.settled.connect(function(ok, error) {
            end()
            if (!ok)
                report.reportUncaught("tap handler", error)
        })
    }
}
